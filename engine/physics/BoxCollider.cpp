/*
 * Computes the box's world shape from the current transform on every call, caching nothing.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace engine::physics {

ColliderShape BoxCollider::WorldShape() const {
    const engine::core::Transform& t = transform();
    Vector3 s = Vector3::Scale(size, t.lossyScale());
    // Mirroring makes a scale negative, but half sizes must not be: size 2 at scale -3 gives 3.
    Vector3 half{std::fabs(s.x) * 0.5f, std::fabs(s.y) * 0.5f, std::fabs(s.z) * 0.5f};
    return ColliderShape::Box(t.TransformPoint(center), t.rotation(), half);
}

}  // namespace engine::physics
