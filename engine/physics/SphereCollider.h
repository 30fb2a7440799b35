#pragma once

#include "engine/physics/Collider.h"

namespace engine::physics {

// A ball around `center` (local space). Its world radius is `radius` times the largest axis of the
// lossy scale.
class SphereCollider : public Collider {
public:
    Vector3 center = Vector3::zero();
    float radius = 0.5f;

    SphereCollider() = default;
    SphereCollider(Vector3 center_, float radius_) : center(center_), radius(radius_) {}

    ColliderShape WorldShape() const override;
};

}  // namespace engine::physics
