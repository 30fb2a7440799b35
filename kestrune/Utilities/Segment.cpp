#include "kestrune/Utilities/Segment.h"

namespace Kestrune::Utilities {

using engine::math::Vector3;

namespace {

// Cross product of the x-z projections.
float CrossXZ(const Vector3& a, const Vector3& b) { return a.x * b.z - a.z * b.x; }

}  // namespace

Segment::Segment(Vector3 startPoint_, Vector3 endPoint_)
    : startPoint(startPoint_), endPoint(endPoint_), weight(Vector3::Distance(startPoint_, endPoint_)) {}

Vector3 Segment::GetSegment() const { return endPoint - startPoint; }

Segment Segment::Reverse() const {
    // The length is the same float either way round: the differences only change sign, the squares not.
    Segment reversed = *this;
    reversed.startPoint = endPoint;
    reversed.endPoint = startPoint;
    return reversed;
}

bool Segment::IsEqual(const Segment& segment) const {
    return (startPoint == segment.startPoint && endPoint == segment.endPoint) ||
           (startPoint == segment.endPoint && endPoint == segment.startPoint);
}

bool Segment::DoSegmentsIntersect(const Segment& segment1, const Segment& segment2) {
    const Vector3& p1 = segment1.startPoint;
    const Vector3& p2 = segment1.endPoint;
    const Vector3& q1 = segment2.startPoint;
    const Vector3& q2 = segment2.endPoint;
    float d1 = CrossXZ(q2 - q1, p1 - q1);
    float d2 = CrossXZ(q2 - q1, p2 - q1);
    float d3 = CrossXZ(p2 - p1, q2 - p1);
    float d4 = CrossXZ(p2 - p1, q1 - p1);
    return d1 * d2 < 0.0f && d3 * d4 < 0.0f;
}

bool Segment::IsPointNearSegment(const Vector3& point, float threshold) const {
    Vector3 direction = endPoint - startPoint;
    float t = Vector3::Dot(point - startPoint, direction) / direction.sqrMagnitude();
    // Written so that a NaN (zero-length segment) passes through unclamped and compares false below.
    if (t < 0.0f) {
        t = 0.0f;
    } else if (t > 1.0f) {
        t = 1.0f;
    }
    Vector3 nearest = startPoint + direction * t;
    return Vector3::Distance(point, nearest) <= threshold;
}

}  // namespace Kestrune::Utilities
