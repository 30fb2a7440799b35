#include "kestrune/PointGenerator/Sorter/LongestPath.h"

#include <algorithm>

namespace Kestrune::PointGenerator::Sorter {

using engine::math::Vector3;
using Utilities::Segment;

LongestPath::LongestPath(float threshold_) : threshold(threshold_), scratch(threshold_) {}

std::vector<Vector3> LongestPath::ReorderPoints(const std::vector<Vector3>& points, const Vector3& startPoint,
                                                const Vector3& endPoint) {
    if (points.size() < 2) return points;
    InitializeGraph(points);
    return graph.GetLongestPathWithAllVertices(startPoint, endPoint);
}

void LongestPath::InitializeGraph(const std::vector<Vector3>& points) {
    if (points.empty()) return;
    scratch.LoadPoints(points);
    // Every candidate may be appended (and some dropped again before the end); on large sets far fewer
    // are, as kept edges never cross, and more only grow the lists.
    const std::size_t candidates = points.size() * (points.size() - 1) / 2;
    const std::size_t room = segments.size() + std::min(candidates, 8 * points.size());
    segments.reserve(room);
    scratch.LoadSegments(segments, room);
    graph.Reserve(graph.VertexCount() + points.size(), 0);
    pointVertices.resize(points.size());
    for (std::size_t index = 0; index + 1 < points.size(); ++index) {
        pointVertices[index] = graph.AddVertex(points[index], false);
        AddCandidatesFrom(points, index);
    }
    pointVertices.back() = graph.AddVertex(points.back(), false);
    scratch.Compact(segments);
    graph.Reserve(graph.VertexCount(), 2 * segments.size());
    // The edges built here know their points, and so their vertices; earlier ones are looked up.
    for (std::size_t k = 0; k < segments.size(); ++k) {
        std::uint32_t start = scratch.StartPointOf(k), end = scratch.EndPointOf(k);
        if (start == LongestPathScratch::NO_POINT || end == LongestPathScratch::NO_POINT) {
            graph.AddEdge(segments[k], false, false);
        } else {
            graph.AddEdgeBetween(pointVertices[start], pointVertices[end], segments[k], false);
        }
    }
}

void LongestPath::AddSegmentsWithNoIntersection(const std::vector<Vector3>& points, std::size_t vertexIndex) {
    scratch.LoadPoints(points);
    scratch.LoadSegments(segments);
    AddCandidatesFrom(points, vertexIndex);
    scratch.Compact(segments);
}

void LongestPath::AddCandidatesFrom(const std::vector<Vector3>& points, std::size_t vertexIndex) {
    const Vector3& from = points[vertexIndex];
    for (std::size_t index = vertexIndex + 1; index < points.size(); ++index) {
        if (scratch.HasPointNear(vertexIndex, index)) continue;
        // A candidate that crosses nothing is appended; one that crosses is decided by the crossing rule.
        scratch.AddCandidate(segments, Segment(from, points[index]), static_cast<std::uint32_t>(vertexIndex),
                             static_cast<std::uint32_t>(index));
    }
}

bool LongestPath::HasPointsNearbySegment(const std::vector<Vector3>& points, const Segment& newSegment) const {
    for (const Vector3& point : points) {
        if (point == newSegment.StartPoint() || point == newSegment.EndPoint()) continue;
        if (LongestPathScratch::IsPointNear(newSegment.StartPoint(), newSegment.EndPoint(), point,
                                            scratch.SqrThreshold()))
            return true;
    }
    return false;
}

bool LongestPath::HasIntersection(const Segment& newSegment) const {
    // The candidate is never one of the kept edges, so no edge has to be skipped as itself.
    for (const Segment& existing : segments)
        if (Segment::DoSegmentsIntersect(existing, newSegment)) return true;
    return false;
}

void LongestPath::AddSegmentIfSmaller(const Segment& newSegment) {
    scratch.LoadSegments(segments);
    scratch.AddCandidate(segments, newSegment);
    scratch.Compact(segments);
}

}  // namespace Kestrune::PointGenerator::Sorter
