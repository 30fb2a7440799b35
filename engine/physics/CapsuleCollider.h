#pragma once

#include "engine/physics/Collider.h"

namespace engine::physics {

// A capsule around `center` (local space) along the local axis `direction` (0 = x, 1 = y, 2 = z;
// anything else counts as y): `height` end to end, caps included, and `radius` thick. The height
// scales with that axis of the lossy scale, the radius with the larger of the other two; a height
// below twice the radius gives a ball.
class CapsuleCollider : public Collider {
public:
    static constexpr int X_AXIS = 0;
    static constexpr int Y_AXIS = 1;
    static constexpr int Z_AXIS = 2;

    Vector3 center = Vector3::zero();
    float radius = 0.5f;
    float height = 2.0f;
    int direction = Y_AXIS;

    CapsuleCollider() = default;
    CapsuleCollider(Vector3 center_, float radius_, float height_, int direction_ = Y_AXIS)
        : center(center_), radius(radius_), height(height_), direction(direction_) {}

    ColliderShape WorldShape() const override;
};

}  // namespace engine::physics
