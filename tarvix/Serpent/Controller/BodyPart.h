#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "tarvix/Player/Damage/Interface/IDamageable.h"

namespace Tarvix::Serpent::View {
class BodypartView;
}

namespace Tarvix::Serpent::Controller {

class MovementController;

// One body part of the serpent: what effects hit. It hands every hit, with its own transform, to its
// segment, and is placed on the road by its segment.
class BodyPart : public engine::core::Component, public Player::Damage::Interface::IDamageable {
public:
    // The hit and this body part's transform; the owning segment handles it.
    engine::core::Event<const Player::Damage::Model::DamageResult&, engine::core::Transform&> OnTakeDamage;

    BodyPart() = default;
    BodyPart(const BodyPart& other) : Component(other) {}

    // Activates the body part for positive distances, then places it.
    void SetDistanceTraveled(float distance);
    // Lets skills hit it; only body parts of segments with health get this.
    void EnableCollider();
    void TakeDamage(const Player::Damage::Model::DamageResult& damageResult) override;
    // Its death animation, or immediate removal without a view.
    void Die();
    // Its hit reaction; nothing without a view.
    void Hit();

    // The components of its own object, taken when it wakes (or when first asked, before that).
    MovementController* movementController();
    engine::physics::Collider* collider();
    View::BodypartView* view();

protected:
    void Awake() override;
    // A body part that has not been placed on the road yet hides until it is.
    void Start() override;

private:
    engine::core::Ref<MovementController> movement;
    engine::core::Ref<engine::physics::Collider> ownCollider;
    engine::core::Ref<View::BodypartView> ownView;
    bool placed = false;
};

}  // namespace Tarvix::Serpent::Controller
