#pragma once

// The road's point graph as it was first written: a hash map from each vertex to the list of its segments,
// a fresh neighbour list per query. Kept beside the game's graph as the reference that the tests and the
// road benchmark compare it with; nothing in the game uses it.

#include <unordered_map>
#include <vector>

#include "engine/math/Vector3.h"
#include "kestrune/Utilities/Segment.h"

namespace ExhaustiveSearch {

class LiteralGraph {
public:
    using AdjacencyList = std::unordered_map<engine::math::Vector3, std::vector<Kestrune::Utilities::Segment>,
                                             engine::math::Vector3ExactHash, engine::math::Vector3ExactEqual>;

    void AddVertex(const engine::math::Vector3& vertex) { adjacencyList.try_emplace(vertex); }

    void AddEdge(const Kestrune::Utilities::Segment& segment, bool hasDirection) {
        AddSegmentToVertex(segment, segment.StartPoint());
        if (!hasDirection) AddSegmentToVertex(segment.Reverse(), segment.EndPoint());
    }

    void AddSegmentToVertex(const Kestrune::Utilities::Segment& segment, const engine::math::Vector3& vertex) {
        adjacencyList[vertex].push_back(segment);
    }

    bool HasVertex(const engine::math::Vector3& vertex) const {
        return adjacencyList.find(vertex) != adjacencyList.end();
    }

    std::vector<engine::math::Vector3> GetNeighbors(const engine::math::Vector3& vertex) const {
        std::vector<engine::math::Vector3> neighbors;
        auto it = adjacencyList.find(vertex);
        if (it == adjacencyList.end()) return neighbors;
        for (const Kestrune::Utilities::Segment& segment : it->second) {
            engine::math::Vector3 neighbor =
                segment.StartPoint() == vertex ? segment.EndPoint() : segment.StartPoint();
            bool listed = false;
            for (const engine::math::Vector3& n : neighbors) listed = listed || n.ExactlyEquals(neighbor);
            if (!listed) neighbors.push_back(neighbor);
        }
        return neighbors;
    }

    const AdjacencyList& GetAdjacencyList() const { return adjacencyList; }

private:
    AdjacencyList adjacencyList;
};

}  // namespace ExhaustiveSearch
