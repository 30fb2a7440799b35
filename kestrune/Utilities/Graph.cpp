#include "kestrune/Utilities/Graph.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace Kestrune::Utilities {

using engine::math::Vector3;

namespace {

// The graph reachable from the start as dense indices, neighbours in GetNeighbors order.
struct IndexedGraph {
    std::vector<Vector3> vertices;
    std::vector<std::size_t> firstNeighbor;  // neighbours of v: neighbors[firstNeighbor[v] .. firstNeighbor[v + 1])
    std::vector<std::uint32_t> neighbors;
    std::vector<char> isEnd;                 // the search stops at any vertex approximately equal to the end
};

IndexedGraph IndexFrom(const Graph& graph, const Vector3& start, const Vector3& end) {
    IndexedGraph indexed;
    std::unordered_map<Vector3, std::uint32_t, engine::math::Vector3ExactHash, engine::math::Vector3ExactEqual> index;
    auto indexOf = [&](const Vector3& v) {
        auto [it, added] = index.try_emplace(v, static_cast<std::uint32_t>(indexed.vertices.size()));
        if (added) indexed.vertices.push_back(v);
        return it->second;
    };
    indexOf(start);
    indexed.firstNeighbor.push_back(0);
    // vertices grows while it is walked: each vertex's neighbours are listed in discovery order.
    for (std::size_t v = 0; v < indexed.vertices.size(); ++v) {
        Vector3 vertex = indexed.vertices[v];
        bool isEnd = vertex == end;
        indexed.isEnd.push_back(isEnd ? 1 : 0);
        if (!isEnd) {
            for (const Vector3& n : graph.GetNeighbors(vertex)) indexed.neighbors.push_back(indexOf(n));
        }
        indexed.firstNeighbor.push_back(indexed.neighbors.size());
    }
    return indexed;
}

// Depth-first search that keeps only the best route so far. It meets the routes in the same order as a
// full enumeration and replaces the kept route only with a strictly longer one, so it returns the same
// route; a branch is cut only when no route through it could be strictly longer than the kept one.
class LongestRouteSearch {
public:
    explicit LongestRouteSearch(const IndexedGraph& graph_)
        : graph(graph_), onPath(graph_.vertices.size(), 0), seen(graph_.vertices.size(), 0),
          frontier(graph_.vertices.size()) {
        path.reserve(graph.vertices.size());
        best.reserve(graph.vertices.size());
        cursor.reserve(graph.vertices.size());
    }

    std::vector<Vector3> Run() {
        Push(0);
        if (graph.isEnd[0]) return {graph.vertices[0]};
        while (!path.empty()) {
            std::uint32_t current = path.back();
            std::size_t& next = cursor.back();
            if (next == graph.firstNeighbor[current + 1]) {
                Pop();
                continue;
            }
            std::uint32_t n = graph.neighbors[next++];
            if (onPath[n]) continue;
            if (graph.isEnd[n]) {
                if (path.size() + 1 > best.size()) {
                    best.assign(path.begin(), path.end());
                    best.push_back(n);
                }
                continue;
            }
            if (MostPointsThrough(n) <= best.size()) continue;
            Push(n);
        }
        std::vector<Vector3> route;
        route.reserve(best.size());
        for (std::uint32_t v : best) route.push_back(graph.vertices[v]);
        return route;
    }

private:
    void Push(std::uint32_t v) {
        onPath[v] = 1;
        path.push_back(v);
        cursor.push_back(graph.firstNeighbor[v]);
    }
    void Pop() {
        onPath[path.back()] = 0;
        path.pop_back();
        cursor.pop_back();
    }

    // Upper bound on the points of a route that continues the current path through n: the path, n, every
    // free vertex reachable from n without crossing the path or an end, and one end; 0 when no end is reachable.
    std::size_t MostPointsThrough(std::uint32_t n) {
        if (++epoch == 0) {  // wrapped: old marks could alias the new epoch
            std::fill(seen.begin(), seen.end(), 0u);
            epoch = 1;
        }
        std::size_t free = 0;
        bool reachesEnd = false;
        std::size_t top = 0;
        seen[n] = epoch;
        frontier[top++] = n;
        while (top > 0) {
            std::uint32_t v = frontier[--top];
            for (std::size_t i = graph.firstNeighbor[v]; i < graph.firstNeighbor[v + 1]; ++i) {
                std::uint32_t w = graph.neighbors[i];
                if (onPath[w] || seen[w] == epoch) continue;
                seen[w] = epoch;
                if (graph.isEnd[w]) {
                    reachesEnd = true;
                } else {
                    ++free;
                    frontier[top++] = w;
                }
            }
        }
        return reachesEnd ? path.size() + 1 + free + 1 : 0;
    }

    const IndexedGraph& graph;
    std::vector<char> onPath;
    std::vector<std::uint32_t> seen;
    std::uint32_t epoch = 0;
    std::vector<std::uint32_t> frontier;
    std::vector<std::uint32_t> path;
    std::vector<std::size_t> cursor;  // per path entry: the next neighbour slot to try
    std::vector<std::uint32_t> best;
};

}  // namespace

void Graph::AddVertex(const Vector3& vertex, bool isDebugMode) {
    adjacencyList.try_emplace(vertex);
    if (isDebugMode && createVertexMarker) createVertexMarker(vertex);
}

void Graph::AddEdge(const Segment& segment, bool hasDirection, bool isDebugMode) {
    AddSegmentToVertex(segment, segment.StartPoint());
    if (!hasDirection) AddSegmentToVertex(segment.Reverse(), segment.EndPoint());
    if (isDebugMode && drawEdgeLine) drawEdgeLine(segment.StartPoint(), segment.EndPoint());
}

void Graph::AddSegmentToVertex(const Segment& segment, const Vector3& vertex) {
    adjacencyList[vertex].push_back(segment);
}

bool Graph::HasVertex(const Vector3& vertex) const { return adjacencyList.find(vertex) != adjacencyList.end(); }

std::vector<Vector3> Graph::GetNeighbors(const Vector3& vertex) const {
    std::vector<Vector3> neighbors;
    auto it = adjacencyList.find(vertex);
    if (it == adjacencyList.end()) return neighbors;
    for (const Segment& segment : it->second) {
        Vector3 neighbor = segment.StartPoint() == vertex ? segment.EndPoint() : segment.StartPoint();
        bool listed = false;
        for (const Vector3& n : neighbors) listed = listed || n.ExactlyEquals(neighbor);
        if (!listed) neighbors.push_back(neighbor);
    }
    return neighbors;
}

std::vector<Vector3> Graph::GetLongestPathWithAllVertices(const Vector3& start, const Vector3& end) const {
    if (!HasVertex(start) || !HasVertex(end))
        throw std::invalid_argument("Start or End vertex does not exist in the graph.");
    IndexedGraph indexed = IndexFrom(*this, start, end);
    return LongestRouteSearch(indexed).Run();
}

}  // namespace Kestrune::Utilities
