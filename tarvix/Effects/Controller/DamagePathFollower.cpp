/*
 * Counts a distance down from the road's length to zero, moving the object along as it goes and
 * hitting what its trigger meets. Each use has to begin with ActivateEffect, since Update and
 * OnTriggerEnter do nothing while finished is set. Both endings, the road's start and the hit
 * limit, go through Finish.
 */
#include "tarvix/Effects/Controller/DamagePathFollower.h"

#include <algorithm>

#include "tarvix/Effects/Utilities/DamageableTarget.h"
#include "tarvix/Path/SingletonPathHolder.h"
#include "tarvix/Serpent/Controller/MovementController.h"
#include "tarvix/Effects/Utilities/HitDelivery.h"

namespace Tarvix::Effects::Controller {

void DamagePathFollower::Awake() {
    movementController.Reset(GetComponent<Serpent::Controller::MovementController>());
    FetchPath();
    collidedBodyParts.reserve(16);
}

void DamagePathFollower::FetchPath() {
    if (Path::SingletonPathHolder* holder = Path::SingletonPathHolder::Instance(world())) pathComponent = holder->pathComponent;
}

void DamagePathFollower::ActivateEffect() {
    // Tries again when Awake found no road. If there is still none, the distance starts at 0 and
    // the next Update finishes the run.
    if (!pathComponent) FetchPath();
    bodyPartsHitAmount = 0;
    collidedBodyParts.clear();
    currentDistance = pathComponent ? pathComponent->path().length() : 0.0f;
    finished = false;
    // On the road at once, so the first trigger step already sees it where it starts.
    if (movementController) movementController->UpdatePosition(currentDistance);
}

void DamagePathFollower::Update() {
    if (finished) return;
    currentDistance -= speed * time().deltaTime;
    if (movementController) movementController->UpdatePosition(currentDistance);
    if (currentDistance <= 0.0f) Finish();
}

void DamagePathFollower::OnTriggerEnter(engine::physics::Collider& other) {
    if (finished) return;
    if (std::find(collidedBodyParts.begin(), collidedBodyParts.end(), &other) != collidedBodyParts.end()) return;
    Utilities::DamageableTarget target = Utilities::DamageableTarget::On(other);
    Player::Damage::Interface::IDamageable* damageable = target.Get();
    if (damageable == nullptr) return;
    // Recorded before the hit is delivered, so an entry raised during delivery cannot strike this
    // collider again.
    collidedBodyParts.emplace_back(other);
    Utilities::HitDelivery::Deliver(world(), *damageable, damageResult);
    ++bodyPartsHitAmount;
    if (bodyPartLimit > 0 && bodyPartsHitAmount >= bodyPartLimit) Finish();
}

void DamagePathFollower::Finish() {
    if (finished) return;
    // Set before the event, so a listener that activates the effect again at once does not have
    // its new run marked finished.
    finished = true;
    finishEvent.Invoke();
}

}  // namespace Tarvix::Effects::Controller
