#pragma once

#include "engine/core/Event.h"
#include "engine/physics/Collider.h"

namespace Kestrune::Projectile::Interface {

// An object that flies straight ahead for a limited time and reports the first thing it touches.
class IProjectile {
public:
    virtual ~IProjectile() = default;
    // It ended: after a hit, or when its life time ran out.
    virtual engine::core::Event<>& OnProjectileFinish() = 0;
    // The collider it touched; raised once per launch.
    virtual engine::core::Event<engine::physics::Collider&>& OnProjectileHit() = 0;
    // Makes it ready for a launch: full life time, collider on.
    virtual void ResetProjectile() = 0;
};

}  // namespace Kestrune::Projectile::Interface
