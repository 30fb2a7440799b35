#pragma once

// The road's sorter written out literally, as the reference that the game's LongestPath must agree with
// edge for edge and route for route: the cubic edge building with a root per distance and a fresh copy of
// the edge list at every crossing, the hash-map graph, and the route search that collects every simple
// route from start to end and then keeps the first one with the most points (exponential in time and
// memory). The road benchmark times it as the baseline; nothing in the game uses it.

#include <memory>
#include <stdexcept>
#include <unordered_set>
#include <vector>

#include "engine/math/Vector3.h"
#include "kestrune/PathGenerator/Model/PathCoordinates.h"
#include "kestrune/PointGenerator/Interface/ISorter.h"
#include "kestrune/PointGenerator/Model/PointGeneratorBuilder.h"
#include "kestrune/Utilities/Segment.h"
#include "tests/kestrune/PointGenerator/Sorter/LiteralGraph.h"

namespace ExhaustiveSearch {

using engine::math::Vector3;
using Kestrune::Utilities::Segment;
using VertexSet = std::unordered_set<Vector3, engine::math::Vector3ExactHash, engine::math::Vector3ExactEqual>;

// Works on any graph with GetNeighbors: the literal one, or the game's, to check its search alone.
template <typename AnyGraph>
void FindAllPathsRecursive(const AnyGraph& graph, const Vector3& current, const Vector3& end, VertexSet& visited,
                           std::vector<Vector3>& path, std::vector<std::vector<Vector3>>& allPaths) {
    if (current == end) {
        allPaths.push_back(path);
        return;
    }
    for (const Vector3& neighbor : graph.GetNeighbors(current)) {
        if (visited.count(neighbor) > 0) continue;
        visited.insert(neighbor);
        path.push_back(neighbor);
        FindAllPathsRecursive(graph, neighbor, end, visited, path, allPaths);
        visited.erase(neighbor);
        path.pop_back();
    }
}

template <typename AnyGraph>
std::vector<Vector3> LongestRoute(const AnyGraph& graph, const Vector3& start, const Vector3& end) {
    if (!graph.HasVertex(start) || !graph.HasVertex(end))
        throw std::invalid_argument("Start or End vertex does not exist in the graph.");
    std::vector<std::vector<Vector3>> allPaths;
    VertexSet visited{start};
    std::vector<Vector3> path{start};
    FindAllPathsRecursive(graph, start, end, visited, path, allPaths);
    const std::vector<Vector3>* longest = nullptr;
    for (const std::vector<Vector3>& route : allPaths)
        if (longest == nullptr || route.size() > longest->size()) longest = &route;
    return longest != nullptr ? *longest : std::vector<Vector3>{};
}

// Edges that pass no other point within threshold and cross no kept edge (the shorter one wins a
// crossing), in the order (0,1), (0,2), ..., (n-2,n-1), then the literal search.
class ExhaustiveLongestPath : public Kestrune::PointGenerator::Interface::ISorter {
public:
    explicit ExhaustiveLongestPath(float threshold_) : threshold(threshold_) {}

    std::vector<Vector3> ReorderPoints(const std::vector<Vector3>& points, const Vector3& startPoint,
                                       const Vector3& endPoint) override {
        if (points.size() < 2) return points;
        InitializeGraph(points);
        return LongestRoute(graph, startPoint, endPoint);
    }

    void InitializeGraph(const std::vector<Vector3>& points) {
        if (points.empty()) return;
        for (std::size_t index = 0; index + 1 < points.size(); ++index) {
            graph.AddVertex(points[index]);
            AddSegmentsWithNoIntersection(points, index);
        }
        graph.AddVertex(points.back());
        for (const Segment& segment : segments) graph.AddEdge(segment, false);
    }

    void AddSegmentsWithNoIntersection(const std::vector<Vector3>& points, std::size_t vertexIndex) {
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

    bool HasPointsNearbySegment(const std::vector<Vector3>& points, const Segment& newSegment) const {
        for (const Vector3& point : points) {
            if (point == newSegment.StartPoint() || point == newSegment.EndPoint()) continue;
            if (newSegment.IsPointNearSegment(point, threshold)) return true;
        }
        return false;
    }

    bool HasIntersection(const Segment& newSegment) const {
        for (const Segment& existing : segments)
            if (Segment::DoSegmentsIntersect(existing, newSegment)) return true;
        return false;
    }

    void AddSegmentIfSmaller(const Segment& newSegment) {
        bool isBeaten = false;
        std::vector<Segment> kept;
        kept.reserve(segments.size() + 1);
        for (const Segment& existing : segments) {
            if (Segment::DoSegmentsIntersect(existing, newSegment)) {
                if (existing.Weight() > newSegment.Weight()) continue;
                isBeaten = true;
            }
            kept.push_back(existing);
        }
        if (!isBeaten) kept.push_back(newSegment);
        segments = std::move(kept);
    }

    const LiteralGraph& GetGraph() const { return graph; }
    const std::vector<Segment>& Segments() const { return segments; }

private:
    LiteralGraph graph;
    std::vector<Segment> segments;
    float threshold;
};

// The road of a seed as PathCoordinates builds it, with the literal sorter in place of the game's.
inline Kestrune::PathGenerator::Model::PathCoordinates::Result Road(
    int seed, const Vector3& minBounds, const Vector3& maxBounds,
    const Kestrune::PathGenerator::Model::PathCoordinates::SpawnerFactory& createSpawner,
    int numWaypoints = Kestrune::PathGenerator::Model::PathCoordinates::NUM_WAYPOINTS) {
    using Kestrune::PathGenerator::Model::PathCoordinates;
    auto config = std::make_shared<Kestrune::PointGenerator::Model::PointGeneratorConfig>();
    config->Padding = PathCoordinates::PADDING;
    config->MinBounds = minBounds;
    config->MaxBounds = maxBounds;
    Kestrune::PointGenerator::Model::PointGeneratorBuilder builder;
    builder.WithSorter(std::make_shared<ExhaustiveLongestPath>(PathCoordinates::SORTER_THRESHOLD))
        .WithSpawner(createSpawner(config->Padding, minBounds, maxBounds))
        .WithConfig(config);
    PathCoordinates::Result result;
    result.route = builder.Build().GeneratePath(seed, numWaypoints);
    result.config = *config;
    return result;
}

}  // namespace ExhaustiveSearch
