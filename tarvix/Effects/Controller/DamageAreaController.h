#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/physics/ITriggerListener.h"
#include "kestrune/Utilities/Tick.h"
#include "kestrune/Utilities/TimedCall.h"
#include "tarvix/Effects/Interface/IEffect.h"
#include "tarvix/Effects/Utilities/DamageableTarget.h"

namespace Tarvix::Effects::Controller {

// A damage area: every body part inside its trigger volume takes the use's hit once per pass; it makes
// tickAmount passes, the first in the call step after its activation and then one every tickInterval
// seconds of scaled game time, and finishes right after the last.
class DamageAreaController : public engine::core::Component,
                             public Interface::IEffect,
                             public engine::physics::ITriggerListener {
public:
    // The one repeating call an area keeps for its whole life, from which its passes are timed.
    static inline const std::string TIMERS = "Timers";

    std::int32_t tickAmount = 3;
    float tickInterval = 1.0f;

    DamageAreaController() = default;
    // A copy carries the settings; it makes its own tick when it wakes.
    DamageAreaController(const DamageAreaController& other)
        : Component(other), tickAmount(other.tickAmount), tickInterval(other.tickInterval) {}

    engine::core::Event<>& OnEffectFinish() override { return finishEvent; }
    void ConfigureDamageResult(const Player::Damage::Model::DamageResult& result) override { damageResult = result; }
    void ActivateEffect() override;

    // Damageables inside, in the order they entered; one with two colliders is listed twice.
    const std::vector<Utilities::DamageableTarget>& Targets() const { return targets; }
    const Kestrune::Utilities::Tick* GetTick() const { return tick.get(); }

    void OnTriggerEnter(engine::physics::Collider& other) override;
    void OnTriggerExit(engine::physics::Collider& other) override;

protected:
    void Awake() override;

private:
    void StepTimers();
    void ProcessDamageableTargets();
    void HandleTickFinished();

    engine::core::Event<> finishEvent;
    Player::Damage::Model::DamageResult damageResult{0, engine::math::Color::white(), false};
    std::vector<Utilities::DamageableTarget> targets;
    // The pass works on a copy: a hit may set off trigger exits that change the list.
    std::vector<Utilities::DamageableTarget> pass;
    std::unique_ptr<Kestrune::Utilities::Tick> tick;
    // "ProcessDamageableTargets": no delay, then every tickInterval seconds of scaled game time.
    Kestrune::Utilities::TimedCall passes;
    engine::core::Subscriptions tickSubscriptions;
};

}  // namespace Tarvix::Effects::Controller
