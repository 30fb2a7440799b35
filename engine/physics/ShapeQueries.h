#pragma once

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/RaycastHit.h"

namespace engine::physics {

// Geometry of the collider solids, in single precision. Solids are closed: touching counts as
// overlapping. A ray that starts strictly inside a solid does not hit it (it reports only surfaces it
// enters from outside); one that starts on the surface and points inwards hits it at distance 0.
class ShapeQueries {
public:
    using Vector3 = engine::math::Vector3;
    using Ray = engine::math::Ray;

    static bool Overlap(const ColliderShape& a, const ColliderShape& b);
    // The first surface point within maxDistance; fills point, normal and distance (not the collider).
    static bool Raycast(const ColliderShape& shape, const Ray& ray, float maxDistance, RaycastHit& hit);
    // The point of the solid nearest to `point`; `point` itself when it lies inside.
    static Vector3 ClosestPoint(const ColliderShape& shape, Vector3 point);
    static bool Contains(const ColliderShape& shape, Vector3 point);
    static Bounds GetBounds(const ColliderShape& shape);

    // Building blocks, exposed for the tests.
    static Vector3 ClosestPointOnSegment(Vector3 point, Vector3 a, Vector3 b);
    // Squared distance between the segments p0-p1 and q0-q1.
    static float SegmentSegmentSqrDistance(Vector3 p0, Vector3 p1, Vector3 q0, Vector3 q1);
    // Squared distance between the segment a-b and a box (zero when they meet).
    static float SegmentBoxSqrDistance(Vector3 a, Vector3 b, const ColliderShape& box);
};

}  // namespace engine::physics
