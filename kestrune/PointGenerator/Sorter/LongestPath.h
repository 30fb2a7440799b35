#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "kestrune/PointGenerator/Interface/ISorter.h"
#include "kestrune/PointGenerator/Sorter/LongestPathScratch.h"
#include "kestrune/Utilities/Graph.h"
#include "kestrune/Utilities/Segment.h"

namespace Kestrune::PointGenerator::Sorter {

// Joins the points by straight edges that pass no other point within threshold and cross no other kept
// edge (the shorter edge wins a crossing), then takes the route from start to end with the most points.
// One instance serves one ReorderPoints call: the graph and the edges are never cleared.
class LongestPath : public Interface::ISorter {
public:
    explicit LongestPath(float threshold);

    // Fewer than two points come back unchanged. Throws std::invalid_argument when startPoint or endPoint
    // is not one of the points.
    std::vector<engine::math::Vector3> ReorderPoints(const std::vector<engine::math::Vector3>& points,
                                                     const engine::math::Vector3& startPoint,
                                                     const engine::math::Vector3& endPoint) override;

    void InitializeGraph(const std::vector<engine::math::Vector3>& points);
    // Examines the candidate edges from points[vertexIndex] to every later point, in order.
    void AddSegmentsWithNoIntersection(const std::vector<engine::math::Vector3>& points, std::size_t vertexIndex);
    // Whether a point other than the segment's ends lies within threshold of it.
    bool HasPointsNearbySegment(const std::vector<engine::math::Vector3>& points,
                                const Utilities::Segment& newSegment) const;
    // Whether a kept edge crosses newSegment.
    bool HasIntersection(const Utilities::Segment& newSegment) const;
    // Drops every kept edge that crosses newSegment and is strictly longer; keeps newSegment only when
    // no crossing edge is as short or shorter.
    void AddSegmentIfSmaller(const Utilities::Segment& newSegment);

    const Utilities::Graph& GetGraph() const { return graph; }
    const std::vector<Utilities::Segment>& Segments() const { return segments; }
    float Threshold() const { return threshold; }

private:
    // AddSegmentsWithNoIntersection over scratch already holding the points and the kept edges.
    void AddCandidatesFrom(const std::vector<engine::math::Vector3>& points, std::size_t vertexIndex);

    Utilities::Graph graph;
    // Accepted edges in acceptance order.
    std::vector<Utilities::Segment> segments;
    float threshold;
    LongestPathScratch scratch;
    std::vector<std::size_t> pointVertices;  // the graph's vertex index of every point of the last call
};

}  // namespace Kestrune::PointGenerator::Sorter
