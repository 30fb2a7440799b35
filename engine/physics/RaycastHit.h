#pragma once

#include "engine/math/Vector3.h"

namespace engine::physics {

class Collider;

// Where a ray met a collider. `collider` is valid for the current frame; keep an engine::core::Ref
// to hold on to it longer.
struct RaycastHit {
    engine::math::Vector3 point;
    // Surface normal at `point`, unit length, facing the ray's origin side.
    engine::math::Vector3 normal;
    // From the ray's origin to `point`, in world units.
    float distance = 0.0f;
    Collider* collider = nullptr;
};

}  // namespace engine::physics
