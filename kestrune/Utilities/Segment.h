#pragma once

#include "engine/math/Vector3.h"

namespace Kestrune::Utilities {

// A straight piece of road between two points. Immutable; two segments are the same segment only
// when they are the same object, IsEqual compares their points.
class Segment {
public:
    Segment(engine::math::Vector3 startPoint, engine::math::Vector3 endPoint);

    const engine::math::Vector3& StartPoint() const { return startPoint; }
    const engine::math::Vector3& EndPoint() const { return endPoint; }
    // Three-dimensional length.
    float Weight() const { return weight; }

    // EndPoint - StartPoint.
    engine::math::Vector3 GetSegment() const;
    Segment Reverse() const;
    // Same endpoints (approximately), in either direction.
    bool IsEqual(const Segment& segment) const;

    // Proper crossing in the x-z plane: sharing or touching an endpoint, or lying on one line, is not a crossing.
    static bool DoSegmentsIntersect(const Segment& segment1, const Segment& segment2);
    // Whether point lies within threshold (inclusive, in 3D) of the segment. A zero-length segment is near nothing.
    bool IsPointNearSegment(const engine::math::Vector3& point, float threshold) const;

private:
    engine::math::Vector3 startPoint;
    engine::math::Vector3 endPoint;
    float weight;
};

}  // namespace Kestrune::Utilities
