#include "kestrune/PointGenerator/Sorter/LongestPath.h"

namespace Kestrune::PointGenerator::Sorter {

using engine::math::Vector3;
using Utilities::Segment;

LongestPath::LongestPath(float threshold_) : threshold(threshold_) {}

std::vector<Vector3> LongestPath::ReorderPoints(const std::vector<Vector3>& points, const Vector3& startPoint,
                                                const Vector3& endPoint) {
    if (points.size() < 2) return points;
    InitializeGraph(points);
    return graph.GetLongestPathWithAllVertices(startPoint, endPoint);
}

void LongestPath::InitializeGraph(const std::vector<Vector3>& points) {
    if (points.empty()) return;
    for (std::size_t index = 0; index + 1 < points.size(); ++index) {
        graph.AddVertex(points[index], false);
        AddSegmentsWithNoIntersection(points, index);
    }
    graph.AddVertex(points.back(), false);
    for (const Segment& segment : segments) graph.AddEdge(segment, false, false);
}

void LongestPath::AddSegmentsWithNoIntersection(const std::vector<Vector3>& points, std::size_t vertexIndex) {
    for (std::size_t index = vertexIndex + 1; index < points.size(); ++index) {
        Segment candidate(points[vertexIndex], points[index]);
        if (HasPointsNearbySegment(points, candidate)) continue;
        if (HasIntersection(candidate)) {
            AddSegmentIfSmaller(candidate);
        } else {
            segments.push_back(candidate);
        }
    }
}

bool LongestPath::HasPointsNearbySegment(const std::vector<Vector3>& points, const Segment& newSegment) const {
    for (const Vector3& point : points) {
        if (point == newSegment.StartPoint() || point == newSegment.EndPoint()) continue;
        if (newSegment.IsPointNearSegment(point, threshold)) return true;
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
    bool isBeaten = false;
    std::vector<Segment> kept;
    kept.reserve(segments.size() + 1);
    for (const Segment& existing : segments) {
        if (Segment::DoSegmentsIntersect(existing, newSegment)) {
            if (existing.Weight() > newSegment.Weight()) continue;  // longer: removed, even if newSegment loses
            isBeaten = true;
        }
        kept.push_back(existing);
    }
    if (!isBeaten) kept.push_back(newSegment);
    segments = std::move(kept);
}

}  // namespace Kestrune::PointGenerator::Sorter
