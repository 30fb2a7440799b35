#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "tarvix/Effects/Interface/IEffect.h"

namespace Kestrune::Particle {
class ParticlesPool;
}
namespace Kestrune::Projectile::Interface {
class IProjectile;
}

namespace Tarvix::Effects::Controller {

// The damage of a projectile: it sits beside the projectile module on the same object, turns the first
// hit into the use's damage (when what it hit is damageable) and a burst facing back along the flight,
// and finishes whenever the projectile does.
class DamageProjectile : public engine::core::Component, public Interface::IEffect {
public:
    engine::core::Ref<engine::core::GameObject> hitEffectVFX;

    DamageProjectile() = default;
    DamageProjectile(const DamageProjectile& other) : Component(other), hitEffectVFX(other.hitEffectVFX) {}

    engine::core::Event<>& OnEffectFinish() override { return finishEvent; }
    void ConfigureDamageResult(const Player::Damage::Model::DamageResult& result) override { damageResult = result; }
    // Launches the projectile: full life time, collider on.
    void ActivateEffect() override;

    float EffectDuration() const { return effectDuration; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleHit(engine::physics::Collider& other);

    engine::core::Event<> finishEvent;
    Player::Damage::Model::DamageResult damageResult{0, engine::math::Color::white(), false};
    Kestrune::Projectile::Interface::IProjectile* projectile = nullptr;
    engine::core::Ref<engine::core::Component> projectileComponent;
    engine::core::Ref<Kestrune::Particle::ParticlesPool> particlesPool;
    float effectDuration = 0.0f;
    engine::core::Subscriptions projectileSubscriptions;
};

}  // namespace Tarvix::Effects::Controller
