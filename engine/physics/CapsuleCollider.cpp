/*
 * Builds the capsule's world solid afresh on each call, as a segment between the two cap centres
 * plus a radius.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine::physics {

ColliderShape CapsuleCollider::WorldShape() const {
    const engine::core::Transform& t = transform();
    int axis = direction >= X_AXIS && direction <= Z_AXIS ? direction : Y_AXIS;
    Vector3 s = t.lossyScale();
    float scale[3] = {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
    float axisScale = scale[axis];
    float radiusScale = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    float r = std::fabs(radius) * radiusScale;
    // With the default sizes and a scale of (1, 3, 1), r is 0.5 and half is 2 * 3 * 0.5 - 0.5 =
    // 2.5. Clamping at zero makes both ends meet for a ball.
    float half = std::max(std::fabs(height) * axisScale * 0.5f - r, 0.0f);
    Vector3 localAxis = axis == X_AXIS ? Vector3::right() : (axis == Y_AXIS ? Vector3::up() : Vector3::forward());
    Vector3 along = t.rotation() * localAxis * half;
    Vector3 c = t.TransformPoint(center);
    return ColliderShape::Capsule(c - along, c + along, r);
}

}  // namespace engine::physics
