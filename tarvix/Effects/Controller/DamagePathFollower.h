#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/path/PathCreator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ITriggerListener.h"
#include "tarvix/Effects/Interface/IEffect.h"

namespace Tarvix::Serpent::Controller {
class MovementController;
}

namespace Tarvix::Effects::Controller {

// A road follower: it runs from the player character's end of the road back towards its start at
// `speed`, meeting the serpent head-on, and strikes every collider it runs into once. It finishes at the
// road's start, or once it has hit bodyPartLimit body parts (0 or less: no limit).
class DamagePathFollower : public engine::core::Component,
                           public Interface::IEffect,
                           public engine::physics::ITriggerListener {
public:
    float speed = 2.0f;
    std::int32_t bodyPartLimit = 3;

    DamagePathFollower() = default;
    // A copy carries the settings, not the run.
    DamagePathFollower(const DamagePathFollower& other)
        : Component(other), speed(other.speed), bodyPartLimit(other.bodyPartLimit) {}

    engine::core::Event<>& OnEffectFinish() override { return finishEvent; }
    void ConfigureDamageResult(const Player::Damage::Model::DamageResult& result) override { damageResult = result; }
    void ActivateEffect() override;

    float CurrentDistance() const { return currentDistance; }
    std::int32_t BodyPartsHitAmount() const { return bodyPartsHitAmount; }

    void Update() override;
    void OnTriggerEnter(engine::physics::Collider& other) override;

protected:
    void Awake() override;

private:
    void FetchPath();
    void Finish();

    engine::core::Event<> finishEvent;
    Player::Damage::Model::DamageResult damageResult{0, engine::math::Color::white(), false};
    float currentDistance = 0.0f;
    std::vector<engine::core::Ref<engine::physics::Collider>> collidedBodyParts;
    std::int32_t bodyPartsHitAmount = 0;
    engine::core::Ref<engine::path::PathCreator> pathComponent;
    engine::core::Ref<Serpent::Controller::MovementController> movementController;
    // Raised its finish for this activation: what arrives until it is taken out of play is ignored.
    bool finished = true;
};

}  // namespace Tarvix::Effects::Controller
