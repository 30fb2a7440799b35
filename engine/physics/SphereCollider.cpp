/*
 * Builds the world-space sphere from the transform.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine::physics {

ColliderShape SphereCollider::WorldShape() const {
    const engine::core::Transform& t = transform();
    Vector3 s = t.lossyScale();
    // Absolute values handle mirrored axes: radius 0.5 under scale (1, -3, 2) becomes 1.5.
    float scale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    return ColliderShape::Sphere(t.TransformPoint(center), std::fabs(radius) * scale);
}

}  // namespace engine::physics
