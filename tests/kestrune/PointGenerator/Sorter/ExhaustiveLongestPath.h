#pragma once

// The route search written out literally: every simple route from start to end is collected, then the
// first one with the most points is kept. Exponential in time and memory; it is the reference that the
// graph's depth-first search must agree with, route for route.

#include <memory>
#include <stdexcept>
#include <unordered_set>
#include <vector>

#include "engine/math/Vector3.h"
#include "kestrune/PathGenerator/Model/PathCoordinates.h"
#include "kestrune/PointGenerator/Interface/ISorter.h"
#include "kestrune/PointGenerator/Model/PointGeneratorBuilder.h"
#include "kestrune/PointGenerator/Sorter/LongestPath.h"
#include "kestrune/Utilities/Graph.h"

namespace ExhaustiveSearch {

using engine::math::Vector3;
using VertexSet = std::unordered_set<Vector3, engine::math::Vector3ExactHash, engine::math::Vector3ExactEqual>;

inline void FindAllPathsRecursive(const Kestrune::Utilities::Graph& graph, const Vector3& current, const Vector3& end,
                                  VertexSet& visited, std::vector<Vector3>& path,
                                  std::vector<std::vector<Vector3>>& allPaths) {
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

inline std::vector<Vector3> LongestRoute(const Kestrune::Utilities::Graph& graph, const Vector3& start,
                                         const Vector3& end) {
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

// LongestPath's edges with the literal search.
class ExhaustiveLongestPath : public Kestrune::PointGenerator::Interface::ISorter {
public:
    explicit ExhaustiveLongestPath(float threshold) : edges(threshold) {}

    std::vector<Vector3> ReorderPoints(const std::vector<Vector3>& points, const Vector3& startPoint,
                                       const Vector3& endPoint) override {
        if (points.size() < 2) return points;
        edges.InitializeGraph(points);
        return LongestRoute(edges.GetGraph(), startPoint, endPoint);
    }

private:
    Kestrune::PointGenerator::Sorter::LongestPath edges;
};

// The road of a seed as PathCoordinates builds it, with the literal search in place of the graph's.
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
    builder.WithSorter(std::make_shared<ExhaustiveLongestPath>(0.7f))
        .WithSpawner(createSpawner(config->Padding, minBounds, maxBounds))
        .WithConfig(config);
    PathCoordinates::Result result;
    result.route = builder.Build().GeneratePath(seed, numWaypoints);
    result.config = *config;
    return result;
}

}  // namespace ExhaustiveSearch
