/*
 * Forwards hits to the segment through OnTakeDamage, and takes placement, hit reactions and death
 * from it. The work is done by sibling components, looked up in Awake or on first use, so the
 * segment can place a part before it has woken.
 */
#include "tarvix/Serpent/Controller/BodyPart.h"

#include "engine/core/GameObject.h"
#include "tarvix/Serpent/Controller/MovementController.h"
#include "tarvix/Serpent/View/BodypartView.h"

namespace Tarvix::Serpent::Controller {

void BodyPart::Awake() {
    movement.Reset(GetComponent<MovementController>());
    ownCollider.Reset(GetComponent<engine::physics::Collider>());
    ownView.Reset(GetComponent<View::BodypartView>());
}

MovementController* BodyPart::movementController() {
    if (!movement) movement.Reset(GetComponent<MovementController>());
    return movement.get();
}

engine::physics::Collider* BodyPart::collider() {
    if (!ownCollider) ownCollider.Reset(GetComponent<engine::physics::Collider>());
    return ownCollider.get();
}

View::BodypartView* BodyPart::view() {
    if (!ownView) ownView.Reset(GetComponent<View::BodypartView>());
    return ownView.get();
}

// A segment skips parts whose distance is not positive: at distance 2 with a spacing of 0.5, the
// part with index 4 gets 0, stays unplaced and is hidden here.
void BodyPart::Start() {
    // Placed in the frame it was created: it is on the road already, and hiding it for the rest of this
    // frame would only send its colliders' exits and entries again.
    if (!placed) gameObject().SetActive(false);
}

void BodyPart::SetDistanceTraveled(float distance) {
    if (distance > 0.0f) {
        // Set before activation, so a Start that follows already finds the part placed.
        placed = true;
        gameObject().SetActive(true);
    }
    if (MovementController* m = movementController()) m->UpdatePosition(distance);
}

void BodyPart::EnableCollider() {
    if (engine::physics::Collider* c = collider()) c->SetEnabled(true);
}

// Changes no health here: a segment without health does not subscribe, so its parts ignore the
// hit.
void BodyPart::TakeDamage(const Player::Damage::Model::DamageResult& damageResult) {
    OnTakeDamage.Invoke(damageResult, transform());
}

void BodyPart::Die() {
    if (View::BodypartView* v = view()) v->DestroyBodyPart();
    else engine::core::Object::Destroy(gameObject());
}

// The segment calls this on all its parts after a hit that dealt damage, not just on the one
// struck.
void BodyPart::Hit() {
    if (View::BodypartView* v = view()) v->PlayHitAnimation();
}

}  // namespace Tarvix::Serpent::Controller
