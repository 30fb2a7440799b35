/*
 * Turns a projectile's collision into damage and a pooled burst. ActivateEffect resets the
 * projectile module; while this component is enabled, the module's hit event leads to HandleHit
 * and its finish event is passed on through finishEvent. The damage dealt is whatever
 * ConfigureDamageResult stored last, so that call has to come before the launch.
 */
#include "tarvix/Effects/Controller/DamageProjectile.h"

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/particles/ParticleSystem.h"
#include "kestrune/Particle/ParticlesPool.h"
#include "kestrune/Projectile/Interface/IProjectile.h"
#include "tarvix/Effects/Utilities/DamageableTarget.h"
#include "tarvix/Effects/Utilities/HitDelivery.h"

namespace Tarvix::Effects::Controller {

void DamageProjectile::Awake() {
    projectile = GetComponent<Kestrune::Projectile::Interface::IProjectile>();
    // The interface pointer alone can't tell when its component is destroyed, so the same
    // component is also held as a Ref, which is tested before the pointer is used.
    projectileComponent.Reset(dynamic_cast<engine::core::Component*>(projectile));
    if (hitEffectVFX || !Kestrune::Particle::ParticlesPool::IsSingletonNull(world()))
        particlesPool.Reset(Kestrune::Particle::ParticlesPool::Instance(world()));
}

void DamageProjectile::Start() {
    // Without a particle system on the template the duration stays 0.
    if (engine::core::GameObject* burst = hitEffectVFX.get())
        if (auto* particles = burst->GetComponent<engine::particles::ParticleSystem>()) effectDuration = particles->main.duration;
}

void DamageProjectile::OnEnable() {
    if (!projectileComponent) return;
    projectileSubscriptions.Add(projectile->OnProjectileHit(), [this](engine::physics::Collider& other) { HandleHit(other); });
    projectileSubscriptions.Add(projectile->OnProjectileFinish(), [this] { finishEvent.Invoke(); });
}

void DamageProjectile::OnDisable() { projectileSubscriptions.Clear(); }

void DamageProjectile::ActivateEffect() {
    if (projectileComponent) projectile->ResetProjectile();
}

void DamageProjectile::HandleHit(engine::physics::Collider& other) {
    if (Player::Damage::Interface::IDamageable* damageable = Utilities::DamageableTarget::On(other).Get())
        Utilities::HitDelivery::Deliver(world(), *damageable, damageResult);
    engine::core::GameObject* burstTemplate = hitEffectVFX.get();
    Kestrune::Particle::ParticlesPool* pool = particlesPool.get();
    // Damage has been dealt by this point, so a missing burst or pool costs only the visual.
    if (burstTemplate == nullptr || pool == nullptr) return;
    engine::core::Transform& t = transform();
    engine::math::Vector3 euler = t.eulerAngles();
    // Half a turn about y: a yaw of 30 becomes 210, with pitch and roll kept.
    engine::math::Quaternion facingBack = engine::math::Quaternion::Euler(euler.x, euler.y + 180.0f, euler.z);
    if (engine::core::GameObject* burst = pool->GetObject(*burstTemplate, t.position(), facingBack))
        pool->ReturnObjectAfterTime(*burst, *burstTemplate, effectDuration);
}

}  // namespace Tarvix::Effects::Controller
