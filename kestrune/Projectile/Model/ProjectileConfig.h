#pragma once

namespace Kestrune::Projectile::Model {

// A projectile kind's flight settings, shared by its instances.
class ProjectileConfig {
public:
    // Units per second.
    float speed = 10.0f;
    // Seconds until it ends without a hit.
    float lifeTime = 3.0f;

    float Speed() const { return speed; }
    float LifeTime() const { return lifeTime; }
};

}  // namespace Kestrune::Projectile::Model
