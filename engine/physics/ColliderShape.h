#pragma once

#include <array>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine::physics {

// A collider's solid in world space, ready for overlap and ray tests:
// a sphere (center, radius), an oriented box (center, unit axes, half extents) or a capsule
// (the segment p0-p1 swept by radius).
struct ColliderShape {
    using Vector3 = engine::math::Vector3;

    enum class Kind { Sphere, Box, Capsule };

    Kind kind = Kind::Sphere;
    Vector3 center;
    float radius = 0.0f;
    std::array<Vector3, 3> axes{Vector3::right(), Vector3::up(), Vector3::forward()};
    Vector3 halfExtents;
    Vector3 p0;
    Vector3 p1;

    static ColliderShape Sphere(Vector3 center, float radius) {
        ColliderShape s;
        s.kind = Kind::Sphere;
        s.center = center;
        s.radius = radius;
        return s;
    }
    static ColliderShape Box(Vector3 center, engine::math::Quaternion rotation, Vector3 halfExtents) {
        ColliderShape s;
        s.kind = Kind::Box;
        s.center = center;
        s.axes = {rotation * Vector3::right(), rotation * Vector3::up(), rotation * Vector3::forward()};
        s.halfExtents = halfExtents;
        return s;
    }
    static ColliderShape Capsule(Vector3 p0, Vector3 p1, float radius) {
        ColliderShape s;
        s.kind = Kind::Capsule;
        s.p0 = p0;
        s.p1 = p1;
        s.center = (p0 + p1) * 0.5f;
        s.radius = radius;
        return s;
    }
};

}  // namespace engine::physics
