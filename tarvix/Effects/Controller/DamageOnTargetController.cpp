#include "tarvix/Effects/Controller/DamageOnTargetController.h"

#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "kestrune/Particle/ParticlesPool.h"
#include "tarvix/Effects/Utilities/HitDelivery.h"

namespace Tarvix::Effects::Controller {

void DamageOnTargetController::Awake() {
    tick = std::make_unique<Kestrune::Utilities::Tick>(tickInterval, tickAmount);
    // For the strike's whole life, not only while it is enabled: a strike placed on a body part that has
    // not entered the road yet is inactive with it, and would otherwise never hear its last tick and stay
    // out of its pool for good.
    tickSubscriptions.Add(tick->OnTickFinished, [this] { HandleTickFinished(); });
    // Without a burst to show, a scene without particles is no fault.
    if (hitEffectVFX || !Kestrune::Particle::ParticlesPool::IsSingletonNull(world()))
        particlesPool.Reset(Kestrune::Particle::ParticlesPool::Instance(world()));
    // Scheduled once: every use is timed from it, so striking again and again allocates nothing. Calls go
    // on while the object is inactive, so a strike on a body part that has not entered the road yet
    // still runs its ticks and its after-time and goes back to its pool.
    InvokeRepeating(TIMERS, [this] { StepTimers(); }, 0.0f, 0.0f);
}

void DamageOnTargetController::StepTimers() {
    if (hits.Due(time())) DamageTarget();
    if (afterTime.Due(time())) FinishAfterTime();
}

void DamageOnTargetController::ActivateEffect() {
    if (hitEffectVFX && particlesPool) {
        // A burst still out from an earlier use goes back before the next one is taken.
        ReturnHitEffect();
        hitEffect.Reset(particlesPool->GetObject(*hitEffectVFX, transform().position() + vfxOffset,
                                                 engine::math::Quaternion::Euler(-90.0f, 0.0f, 0.0f)));
    }
    tick->ResetTick();
    afterTime.Disarm();
    hits.Arm(time(), 0.0f, tickInterval);
}

void DamageOnTargetController::DamageTarget() {
    Player::Damage::Interface::IDamageable* damageable = target.Get();
    if (damageable == nullptr) return;
    Utilities::HitDelivery::Deliver(world(), *damageable, damageResult);
    tick->DecreaseTickCounter();
}

void DamageOnTargetController::HandleTickFinished() {
    hits.Disarm();
    // A timed call rather than a routine: a strike on a body part that has not entered the road yet is
    // inactive with it, and a routine would never start there, leaving the strike out of its pool for good.
    afterTime.Arm(time(), durationAfterFinish);
}

void DamageOnTargetController::FinishAfterTime() {
    ReturnHitEffect();
    finishEvent.Invoke();
}

void DamageOnTargetController::ReturnHitEffect() {
    engine::core::GameObject* burst = hitEffect.get();
    hitEffect.Reset();
    if (burst != nullptr && hitEffectVFX && particlesPool) particlesPool->ReturnObject(*burst, *hitEffectVFX);
}

void DamageOnTargetController::OnDestroy() {
    if (!world().tearingDown()) ReturnHitEffect();
}

}  // namespace Tarvix::Effects::Controller
