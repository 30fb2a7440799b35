#include "kestrune/PointGenerator/Sorter/LongestPathScratch.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace Kestrune::PointGenerator::Sorter {

using engine::math::Vector3;
using Utilities::Segment;

namespace {

// Four single-precision lanes (GCC vector extensions): every operation is the IEEE operation of each lane,
// exactly what the scalar code computes, four points or edges at once.
using Lanes = float __attribute__((vector_size(16)));
using LaneMask = std::int32_t __attribute__((vector_size(16)));
constexpr std::size_t LANES = 4;

Lanes Broadcast(float value) { return Lanes{value, value, value, value}; }

inline Lanes Select(LaneMask condition, Lanes whenTrue, Lanes whenFalse) {
    return reinterpret_cast<Lanes>((reinterpret_cast<LaneMask>(whenTrue) & condition) |
                                   (reinterpret_cast<LaneMask>(whenFalse) & ~condition));
}

Lanes Load(const float* from) {
    Lanes lanes;
    std::memcpy(&lanes, from, sizeof lanes);
    return lanes;
}

// t clamped to [0, 1] as Segment::IsPointNearSegment clamps it: below 0 becomes 0, above 1 becomes 1,
// anything else (NaN and -0 included) stays.
inline float ClampToUnit(float t) {
    t = t < 0.0f ? 0.0f : t;
    return t > 1.0f ? 1.0f : t;
}
inline Lanes ClampToUnit(Lanes t) {
    const Lanes zero{0, 0, 0, 0}, one{1, 1, 1, 1};
#if defined(__SSE__)
    // maxps(a, b) is a > b ? a : b and minps(a, b) is a < b ? a : b, lane by lane, the second operand
    // when a NaN is involved: exactly the two selects below.
    return __builtin_ia32_minps(one, __builtin_ia32_maxps(zero, t));
#else
    t = Select(t < zero, zero, t);
    return Select(t > one, one, t);
#endif
}

// Bit l set when lane l of the mask is on.
unsigned LaneBits(LaneMask mask) {
#if defined(__SSE__)
    return static_cast<unsigned>(__builtin_ia32_movmskps(reinterpret_cast<Lanes>(mask)));
#else
    return (mask[0] & 1u) | (mask[1] & 2u) | (mask[2] & 4u) | (mask[3] & 8u);
#endif
}

constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();

// Squared distance from the point to the segment from (sx, sy, sz) along (dx, dy, dz) whose squared length
// is sq: the steps of Segment::IsPointNearSegment up to its root, operation for operation.
template <typename F>
F SqrDistanceToSegment(F px, F py, F pz, F sx, F sy, F sz, F dx, F dy, F dz, F sq) {
    F wx = px - sx, wy = py - sy, wz = pz - sz;
    // The clamp lets a NaN (zero-length segment) through, which then compares false.
    F t = ClampToUnit((wx * dx + wy * dy + wz * dz) / sq);
    F ax = px - (sx + dx * t), ay = py - (sy + dy * t), az = pz - (sz + dz * t);
    return ax * ax + ay * ay + az * az;
}

// SqrDistanceToSegment when the point, the segment's start and its direction all have a height of
// zero (either sign). Every height term is then a zero, and a zero added to a sum changes at most
// the sign of a zero result: the projection t differs from the full one at most in the sign of a zero,
// which the clamp keeps and which after the multiplications shows only in the sign of a zero nearest
// coordinate, and so only in the sign of a zero difference, which the square removes; the height
// difference squares to +0, which leaves the sum unchanged. The result is the same float.
template <typename F>
F SqrDistanceToSegmentOnGround(F px, F pz, F sx, F sz, F dx, F dz, F sq) {
    F wx = px - sx, wz = pz - sz;
    F t = ClampToUnit((wx * dx + wz * dz) / sq);
    F ax = px - (sx + dx * t), az = pz - (sz + dz * t);
    return ax * ax + az * az;
}

// Whether two points are the same point by Vector3's approximate equality, in its arithmetic.
bool SamePoint(float ax, float ay, float az, float bx, float by, float bz) {
    float dx = ax - bx, dy = ay - by, dz = az - bz;
    return dx * dx + dy * dy + dz * dz < Vector3::EQUALITY_SQR_DISTANCE;
}

// Segment::DoSegmentsIntersect(P, Q) on the x-z coordinates, operation for operation, given P's direction
// (px, pz) = P2 - P1 and Q's (qx, qz) = Q2 - Q1.
template <typename F>
auto CrossesXZ(F p1x, F p1z, F p2x, F p2z, F px, F pz, F q1x, F q1z, F q2x, F q2z, F qx, F qz) {
    const F zero{};
    F d1 = qx * (p1z - q1z) - qz * (p1x - q1x);
    F d2 = qx * (p2z - q1z) - qz * (p2x - q1x);
    F d3 = px * (q2z - p1z) - pz * (q2x - p1x);
    F d4 = px * (q1z - p1z) - pz * (q1x - p1x);
    return (d1 * d2 < zero) & (d3 * d4 < zero);
}

std::size_t RoundUpToLanes(std::size_t count) { return (count + LANES - 1) / LANES * LANES; }

}  // namespace

LongestPathScratch::LongestPathScratch(float threshold) : nearSqrDistance(NearSqrDistance(threshold)) {}

float LongestPathScratch::NearSqrDistance(float threshold) {
    constexpr float infinity = std::numeric_limits<float>::infinity();
    if (std::isnan(threshold)) return threshold;
    if (threshold < 0.0f) return -infinity;
    if (threshold == infinity) return infinity;
    float bound = threshold * threshold;  // may round either way, or overflow to infinity
    while (std::sqrt(bound) > threshold) bound = std::nextafter(bound, 0.0f);
    while (bound < std::numeric_limits<float>::max()) {
        float above = std::nextafter(bound, infinity);
        if (std::sqrt(above) > threshold) break;
        bound = above;
    }
    return bound;
}

bool LongestPathScratch::IsPointNear(const Vector3& start, const Vector3& end, const Vector3& point,
                                     float nearSqrDistance) {
    float dx = end.x - start.x, dy = end.y - start.y, dz = end.z - start.z;
    float sq = dx * dx + dy * dy + dz * dz;
    return SqrDistanceToSegment<float>(point.x, point.y, point.z, start.x, start.y, start.z, dx, dy, dz, sq) <=
           nearSqrDistance;
}

void LongestPathScratch::LoadPoints(const std::vector<Vector3>& points) {
    pointCount = points.size();
    pointStride = RoundUpToLanes(pointCount);
    // The lanes past the last point hold NaN, which is near nothing.
    pointCoordinates.assign(3 * pointStride, NOT_A_NUMBER);
    float* xs = pointCoordinates.data();
    float* ys = xs + pointStride;
    float* zs = ys + pointStride;
    allOnGround = true;
    for (std::size_t k = 0; k < pointCount; ++k) {
        xs[k] = points[k].x;
        ys[k] = points[k].y;
        zs[k] = points[k].z;
        allOnGround = allOnGround && points[k].y == 0.0f;
    }
}

bool LongestPathScratch::HasPointNear(std::size_t startIndex, std::size_t endIndex) const {
    return allOnGround ? HasPointNearIn<true>(startIndex, endIndex) : HasPointNearIn<false>(startIndex, endIndex);
}

template <bool onGround>
bool LongestPathScratch::HasPointNearIn(std::size_t startIndex, std::size_t endIndex) const {
    const float* xs = pointCoordinates.data();
    const float* ys = xs + pointStride;
    const float* zs = ys + pointStride;
    const float sx = xs[startIndex], sy = ys[startIndex], sz = zs[startIndex];
    const float ex = xs[endIndex], ey = ys[endIndex], ez = zs[endIndex];
    const float dx = ex - sx, dy = ey - sy, dz = ez - sz;
    const float sq = dx * dx + dy * dy + dz * dz;
    const Lanes lsx = Broadcast(sx), lsy = Broadcast(sy), lsz = Broadcast(sz);
    const Lanes ldx = Broadcast(dx), ldy = Broadcast(dy), ldz = Broadcast(dz);
    const Lanes lsq = Broadcast(sq), bound = Broadcast(nearSqrDistance);
    const auto first = static_cast<std::int32_t>(startIndex), last = static_cast<std::int32_t>(endIndex);
    const LaneMask startLane{first, first, first, first}, endLane{last, last, last, last};
    LaneMask lane{0, 1, 2, 3};
    // The answer is whether any point is near, which does not depend on the order they are tested in.
    for (std::size_t group = 0; group < pointCount; group += LANES, lane += LANES) {
        Lanes d2;
        if constexpr (onGround) {
            d2 = SqrDistanceToSegmentOnGround(Load(xs + group), Load(zs + group), lsx, lsz, ldx, ldz, lsq);
        } else {
            d2 = SqrDistanceToSegment(Load(xs + group), Load(ys + group), Load(zs + group), lsx, lsy, lsz, ldx, ldy, ldz,
                                      lsq);
        }
        // The segment's own two points are left out by index: a finite one is at distance zero from its end
        // and so approximately it, and one that is not finite is near nothing (its distance is NaN).
        unsigned near = LaneBits((d2 <= bound) & (lane != startLane) & (lane != endLane));
        for (; near != 0; near &= near - 1) {
            std::size_t k = group + static_cast<std::size_t>(__builtin_ctz(near));
            // Another point counts unless it is approximately one of the ends.
            if (!SamePoint(xs[k], ys[k], zs[k], sx, sy, sz) && !SamePoint(xs[k], ys[k], zs[k], ex, ey, ez)) return true;
        }
    }
    return false;
}

void LongestPathScratch::ReserveSegments(std::size_t count) {
    if (count <= segmentCapacity) return;
    std::size_t capacity = segmentCapacity == 0 ? 32 : segmentCapacity;
    while (capacity < count) capacity *= 2;
    std::vector<float> grown(BLOCKS * capacity, NOT_A_NUMBER);
    for (std::size_t b = 0; b < BLOCKS; ++b)
        for (std::size_t k = 0; k < segmentCount; ++k)
            grown[b * capacity + k] = segmentCoordinates[b * segmentCapacity + k];
    segmentCoordinates.swap(grown);
    segmentPoints.resize(2 * capacity);
    segmentCapacity = capacity;
}

void LongestPathScratch::StoreSegment(std::size_t k, const Segment& segment, std::uint32_t startPoint,
                                      std::uint32_t endPoint) {
    segmentPoints[2 * k] = startPoint;
    segmentPoints[2 * k + 1] = endPoint;
    // The lanes past the last kept edge hold NaN, which crosses nothing.
    if (k % LANES == 0)
        for (std::size_t b = 0; b < BLOCKS; ++b)
            std::fill_n(segmentCoordinates.begin() + static_cast<std::ptrdiff_t>(b * segmentCapacity + k), LANES,
                        NOT_A_NUMBER);
    SegmentCoordinate(START_X, k) = segment.StartPoint().x;
    SegmentCoordinate(START_Z, k) = segment.StartPoint().z;
    SegmentCoordinate(END_X, k) = segment.EndPoint().x;
    SegmentCoordinate(END_Z, k) = segment.EndPoint().z;
    SegmentCoordinate(DIRECTION_X, k) = segment.EndPoint().x - segment.StartPoint().x;
    SegmentCoordinate(DIRECTION_Z, k) = segment.EndPoint().z - segment.StartPoint().z;
}

void LongestPathScratch::LoadSegments(const std::vector<Segment>& segments, std::size_t room) {
    segmentCount = 0;
    droppedCount = 0;
    ReserveSegments(std::max(room, segments.size() + 1));
    for (const Segment& segment : segments) StoreSegment(segmentCount++, segment, NO_POINT, NO_POINT);
}

void LongestPathScratch::AddCandidate(std::vector<Segment>& segments, const Segment& candidate,
                                      std::uint32_t startPoint, std::uint32_t endPoint) {
    const float* coordinates = segmentCoordinates.data();
    const float* startX = coordinates + START_X * segmentCapacity;
    const float* startZ = coordinates + START_Z * segmentCapacity;
    const float* endX = coordinates + END_X * segmentCapacity;
    const float* endZ = coordinates + END_Z * segmentCapacity;
    const float* directionX = coordinates + DIRECTION_X * segmentCapacity;
    const float* directionZ = coordinates + DIRECTION_Z * segmentCapacity;
    const Vector3& q1 = candidate.StartPoint();
    const Vector3& q2 = candidate.EndPoint();
    const Lanes q1x = Broadcast(q1.x), q1z = Broadcast(q1.z);
    const Lanes q2x = Broadcast(q2.x), q2z = Broadcast(q2.z);
    const Lanes qx = Broadcast(q2.x - q1.x), qz = Broadcast(q2.z - q1.z);
    // Every kept edge, four at a time, in order. A crossing edge that is strictly longer is dropped, even
    // if the candidate loses: it is only marked, and its NaN coordinates cross nothing from then on;
    // Compact removes the marked edges once the candidates are done.
    bool isBeaten = false;
    for (std::size_t group = 0; group < segmentCount; group += LANES) {
        unsigned crosses = LaneBits(CrossesXZ(Load(startX + group), Load(startZ + group), Load(endX + group),
                                              Load(endZ + group), Load(directionX + group), Load(directionZ + group),
                                              q1x, q1z, q2x, q2z, qx, qz));
        for (; crosses != 0; crosses &= crosses - 1) {
            std::size_t k = group + static_cast<std::size_t>(__builtin_ctz(crosses));
            if (segments[k].Weight() > candidate.Weight()) {
                for (std::size_t b = 0; b < BLOCKS; ++b) segmentCoordinates[b * segmentCapacity + k] = NOT_A_NUMBER;
                segmentPoints[2 * k] = DROPPED;
                ++droppedCount;
            } else {
                isBeaten = true;
            }
        }
    }
    if (isBeaten) return;
    ReserveSegments(segmentCount + 1);
    StoreSegment(segmentCount++, candidate, startPoint, endPoint);
    segments.push_back(candidate);
}

void LongestPathScratch::Compact(std::vector<Segment>& segments) {
    if (droppedCount == 0) return;
    std::size_t kept = 0;
    for (std::size_t k = 0; k < segmentCount; ++k) {
        if (segmentPoints[2 * k] == DROPPED) continue;
        if (kept != k) {
            segments[kept] = segments[k];
            for (std::size_t b = 0; b < BLOCKS; ++b)
                segmentCoordinates[b * segmentCapacity + kept] = segmentCoordinates[b * segmentCapacity + k];
            segmentPoints[2 * kept] = segmentPoints[2 * k];
            segmentPoints[2 * kept + 1] = segmentPoints[2 * k + 1];
        }
        ++kept;
    }
    segments.erase(segments.begin() + static_cast<std::ptrdiff_t>(kept), segments.end());
    for (std::size_t b = 0; b < BLOCKS; ++b)
        std::fill(segmentCoordinates.begin() + static_cast<std::ptrdiff_t>(b * segmentCapacity + kept),
                  segmentCoordinates.begin() + static_cast<std::ptrdiff_t>(b * segmentCapacity + segmentCount),
                  NOT_A_NUMBER);
    segmentCount = kept;
    droppedCount = 0;
}

}  // namespace Kestrune::PointGenerator::Sorter
