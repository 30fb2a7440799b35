#pragma once

#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/math/Vector3.h"
#include "kestrune/Utilities/Segment.h"

namespace Kestrune::Utilities {

// Points joined by segments. Vertices are keyed by exact equality; every list keeps insertion order,
// which fixes the order of neighbours and so the search order and its tie-break.
class Graph {
public:
    using AdjacencyList = std::unordered_map<engine::math::Vector3, std::vector<Segment>, engine::math::Vector3ExactHash,
                                             engine::math::Vector3ExactEqual>;

    // Scene hooks for the debug drawing; the graph itself creates nothing. Unset hooks draw nothing.
    std::function<void(const engine::math::Vector3& vertex)> createVertexMarker;
    std::function<void(const engine::math::Vector3& from, const engine::math::Vector3& to)> drawEdgeLine;

    void AddVertex(const engine::math::Vector3& vertex, bool isDebugMode);
    // Lists the segment at its start point and, unless hasDirection, its reverse at its end point.
    void AddEdge(const Segment& segment, bool hasDirection, bool isDebugMode);
    void AddSegmentToVertex(const Segment& segment, const engine::math::Vector3& vertex);

    bool HasVertex(const engine::math::Vector3& vertex) const;
    // The far ends of the vertex's segments in list order, each once; empty for a vertex that is not a key.
    std::vector<engine::math::Vector3> GetNeighbors(const engine::math::Vector3& vertex) const;

    // The simple route from start to end with the most points; among equally long routes the first one in
    // depth-first neighbour order. [start] when start is (approximately) end, empty when end is unreachable.
    // Throws std::invalid_argument when start or end is not a vertex.
    std::vector<engine::math::Vector3> GetLongestPathWithAllVertices(const engine::math::Vector3& start,
                                                                     const engine::math::Vector3& end) const;

    const AdjacencyList& GetAdjacencyList() const { return adjacencyList; }

private:
    AdjacencyList adjacencyList;
};

}  // namespace Kestrune::Utilities
