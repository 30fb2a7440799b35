#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"
#include "kestrune/Utilities/Segment.h"

namespace Kestrune::PointGenerator::Sorter {

// The working copy of LongestPath's edge building: the points and the kept edges laid out one coordinate
// per array, so that testing a candidate edge against every point or every kept edge is one pass of the
// same single-precision operations over plain arrays, which the compiler runs several lanes at a time.
// Every operation is the one Segment::IsPointNearSegment and Segment::DoSegmentsIntersect perform, in the
// same order, so every decision is the same; only the final root is replaced by a squared bound (see
// NearSqrDistance). The buffers are kept between calls, so a sorter allocates them once.
class LongestPathScratch {
public:
    explicit LongestPathScratch(float threshold);

    // The largest squared distance d2 whose single-precision root is still within threshold: for every
    // d2, sqrt(d2) <= threshold exactly when d2 <= NearSqrDistance(threshold). The root is correctly
    // rounded and never decreases as d2 grows, so the d2 it accepts are exactly those up to some largest
    // float; starting from threshold * threshold, a few steps to neighbouring floats find it. NaN for a
    // NaN threshold and minus infinity for a negative one, which accept nothing, as the root comparison does.
    static float NearSqrDistance(float threshold);

    // Whether point lies within threshold of the segment from start to end: Segment::IsPointNearSegment
    // with the root replaced by the squared bound.
    static bool IsPointNear(const engine::math::Vector3& start, const engine::math::Vector3& end,
                            const engine::math::Vector3& point, float nearSqrDistance);

    float SqrThreshold() const { return nearSqrDistance; }

    void LoadPoints(const std::vector<engine::math::Vector3>& points);
    // Whether one of the loaded points that is not (approximately) one of the two ends lies within
    // threshold of the segment between the loaded points of those indices.
    bool HasPointNear(std::size_t startIndex, std::size_t endIndex) const;

    static constexpr std::uint32_t NO_POINT = 0xFFFFFFFFu;

    // Mirrors the kept edges; must be called before AddCandidate whenever they were changed elsewhere.
    // Their point indices are unknown (NO_POINT).
    // room: how many edges to make space for, the loaded ones included.
    void LoadSegments(const std::vector<Utilities::Segment>& segments, std::size_t room = 0);
    // The crossing rule on segments and the mirror: every kept edge that crosses the candidate and is
    // strictly longer goes; the candidate is appended unless a crossing edge is as short or shorter.
    // startPoint and endPoint are the indices of the candidate's ends among the loaded points, if known.
    // The edges that go are only marked: segments holds them until Compact.
    void AddCandidate(std::vector<Utilities::Segment>& segments, const Utilities::Segment& candidate,
                      std::uint32_t startPoint = NO_POINT, std::uint32_t endPoint = NO_POINT);
    // Removes the marked edges from segments and the mirror, keeping the order of the rest.
    void Compact(std::vector<Utilities::Segment>& segments);
    // The point indices of the ends of kept edge k, as given to AddCandidate; valid after Compact.
    std::uint32_t StartPointOf(std::size_t k) const { return segmentPoints[2 * k]; }
    std::uint32_t EndPointOf(std::size_t k) const { return segmentPoints[2 * k + 1]; }

private:
    // In place of an edge's start point index: the edge has gone.
    static constexpr std::uint32_t DROPPED = 0xFFFFFFFEu;

    // Coordinates of kept edge k in block b: segmentCoordinates[b * segmentCapacity + k].
    enum Block : std::size_t { START_X, START_Z, END_X, END_Z, DIRECTION_X, DIRECTION_Z, BLOCKS };

    float& SegmentCoordinate(Block block, std::size_t k) { return segmentCoordinates[block * segmentCapacity + k]; }
    template <bool onGround>
    bool HasPointNearIn(std::size_t startIndex, std::size_t endIndex) const;
    void ReserveSegments(std::size_t count);
    void StoreSegment(std::size_t k, const Utilities::Segment& segment, std::uint32_t startPoint,
                      std::uint32_t endPoint);

    float nearSqrDistance;
    std::size_t pointCount = 0;
    std::size_t pointStride = 0;          // pointCount rounded up to whole groups of lanes
    std::vector<float> pointCoordinates;  // x of every point, then y, then z, each block pointStride long
    bool allOnGround = true;              // every point has a height of zero
    std::size_t segmentCount = 0;
    std::size_t segmentCapacity = 0;
    std::vector<float> segmentCoordinates;
    std::vector<std::uint32_t> segmentPoints;  // start and end point index of every kept edge
    std::size_t droppedCount = 0;              // edges marked since the last Compact
};

}  // namespace Kestrune::PointGenerator::Sorter
