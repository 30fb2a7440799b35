#pragma once

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine::path {

// World placement of the object that carries a path: its points are local to it.
struct PathPlacement {
    math::Vector3 position = math::Vector3::zero();
    math::Quaternion rotation = math::Quaternion::identity();
    math::Vector3 scale = math::Vector3::one();

    bool IsIdentity() const {
        return position.ExactlyEquals(math::Vector3::zero()) && scale.ExactlyEquals(math::Vector3::one()) &&
               rotation.x == 0.0f && rotation.y == 0.0f && rotation.z == 0.0f && rotation.w == 1.0f;
    }
    math::Matrix4x4 ToMatrix() const { return math::Matrix4x4::TRS(position, rotation, scale); }
};

}  // namespace engine::path
