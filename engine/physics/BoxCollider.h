#pragma once

#include "engine/physics/Collider.h"

namespace engine::physics {

// A box of `size` around `center` (local space), turned with the transform and scaled by its lossy
// scale on each local axis.
class BoxCollider : public Collider {
public:
    Vector3 center = Vector3::zero();
    Vector3 size = Vector3::one();

    BoxCollider() = default;
    BoxCollider(Vector3 center_, Vector3 size_) : center(center_), size(size_) {}

    ColliderShape WorldShape() const override;
};

}  // namespace engine::physics
