#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ITriggerListener.h"
#include "kestrune/Projectile/Interface/IProjectile.h"
#include "kestrune/Projectile/Model/ProjectileConfig.h"

namespace Kestrune::Projectile {

// Moves its object along its own forward axis at the configured speed on scaled time and ends it at its
// first contact with a collider on another layer, or when its life time is out. It knows nothing of
// damage: whoever sits on the same object listens to its two events. Its owner is expected to take it
// out of play on the first finish; until then a projectile out of time finishes again every frame.
class ProjectileController : public engine::core::Component,
                             public Interface::IProjectile,
                             public engine::physics::ITriggerListener {
public:
    std::shared_ptr<const Model::ProjectileConfig> config;

    ProjectileController() = default;
    explicit ProjectileController(std::shared_ptr<const Model::ProjectileConfig> projectileConfig)
        : config(std::move(projectileConfig)) {}
    // A copy carries the settings, not the flight.
    ProjectileController(const ProjectileController& other) : Component(other), config(other.config) {}

    engine::core::Event<>& OnProjectileFinish() override { return finishEvent; }
    engine::core::Event<engine::physics::Collider&>& OnProjectileHit() override { return hitEvent; }
    void ResetProjectile() override;

    float LifeTime() const { return lifeTime; }
    engine::physics::Collider* OwnCollider() const { return collider.get(); }

    void Update() override;
    void OnTriggerEnter(engine::physics::Collider& other) override;

protected:
    void Awake() override;
    // Without settings it cannot fly: it logs "Object of type ... is null" and switches itself off.
    void Start() override;

private:
    engine::core::Event<> finishEvent;
    engine::core::Event<engine::physics::Collider&> hitEvent;
    float lifeTime = 0.0f;
    engine::core::Ref<engine::physics::Collider> collider;
};

}  // namespace Kestrune::Projectile
