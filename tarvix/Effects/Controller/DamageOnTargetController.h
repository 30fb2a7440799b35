#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "kestrune/Utilities/Tick.h"
#include "kestrune/Utilities/TimedCall.h"
#include "tarvix/Effects/Interface/IEffect.h"
#include "tarvix/Effects/Utilities/DamageableTarget.h"

namespace Kestrune::Particle {
class ParticlesPool;
}

namespace Tarvix::Effects::Controller {

// A targeted strike: placed on one body part (as its child, so it follows the serpent), it hits that
// target tickAmount times, the first in the call step after its activation and then every tickInterval
// seconds, shows a burst where it started, and finishes durationAfterFinish seconds after its last hit.
// A strike whose target is destroyed while it is attached goes with it and never finishes; its burst
// goes back to the particle pool then. A strike on a body part that has not entered the road yet runs
// its ticks and after-time all the same and goes back to its pool.
class DamageOnTargetController : public engine::core::Component, public Interface::IEffect {
public:
    // The one repeating call a strike keeps for its whole life, from which its hits and after-time are timed.
    static inline const std::string TIMERS = "Timers";

    float tickInterval = 1.0f;
    std::int32_t tickAmount = 1;
    engine::core::Ref<engine::core::GameObject> hitEffectVFX;
    float durationAfterFinish = 1.0f;
    engine::math::Vector3 vfxOffset = engine::math::Vector3::zero();

    DamageOnTargetController() = default;
    // A copy carries the settings, not the run.
    DamageOnTargetController(const DamageOnTargetController& other)
        : Component(other),
          tickInterval(other.tickInterval),
          tickAmount(other.tickAmount),
          hitEffectVFX(other.hitEffectVFX),
          durationAfterFinish(other.durationAfterFinish),
          vfxOffset(other.vfxOffset) {}

    engine::core::Event<>& OnEffectFinish() override { return finishEvent; }
    void ConfigureDamageResult(const Player::Damage::Model::DamageResult& result) override { damageResult = result; }
    void ActivateEffect() override;

    // The body part to strike; null once it is gone.
    Player::Damage::Interface::IDamageable* Target() const { return target.Get(); }
    void SetTarget(Player::Damage::Interface::IDamageable* damageable) { target.Reset(damageable); }

    engine::core::GameObject* HitEffect() const { return hitEffect.get(); }
    const Kestrune::Utilities::Tick* GetTick() const { return tick.get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void StepTimers();
    void DamageTarget();
    void HandleTickFinished();
    void FinishAfterTime();
    void ReturnHitEffect();

    engine::core::Event<> finishEvent;
    Player::Damage::Model::DamageResult damageResult{0, engine::math::Color::white(), false};
    Utilities::DamageableTarget target;
    std::unique_ptr<Kestrune::Utilities::Tick> tick;
    // "DamageTarget": no delay, then every tickInterval seconds; then the after-time.
    Kestrune::Utilities::TimedCall hits;
    Kestrune::Utilities::TimedCall afterTime;
    engine::core::Ref<Kestrune::Particle::ParticlesPool> particlesPool;
    engine::core::Ref<engine::core::GameObject> hitEffect;
    engine::core::Subscriptions tickSubscriptions;
};

}  // namespace Tarvix::Effects::Controller
