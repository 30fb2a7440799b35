#include "kestrune/Utilities/Graph.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <stdexcept>
#include <unordered_map>

namespace Kestrune::Utilities {

using engine::math::Vector3;

namespace {

// Both searches below meet the routes in the same order as a full enumeration of every simple route
// (depth first, neighbours in GetNeighbors order) and replace the kept route only with a strictly longer
// one, so they return the same route as keeping them all would. A branch is cut only when no route
// through it could be strictly longer than the kept one.

// Up to this many points reachable from the start, and this many neighbours listed in all, the search runs
// on 64-bit sets held on the stack.
constexpr std::size_t SMALL_GRAPH = 64;
constexpr std::size_t SMALL_GRAPH_NEIGHBOURS = 1024;

class SmallRouteSearch {
public:
    // Numbers the points reachable from start in discovery order, start first. False when there are more
    // than SMALL_GRAPH of them.
    bool Index(const Graph& graph, const Vector3& start, const Vector3& end) {
        if (graph.VertexCount() > SMALL_GRAPH) return false;
        count = 0;
        ends = 0;
        searchIndexOf.fill(NONE_INDEX);
        if (IndexOf(start, graph.FindVertex(start)) == NONE_INDEX) return false;
        firstNeighbor[0] = 0;
        std::size_t listed = 0;
        // points grows while it is walked: each point's neighbours are numbered in discovery order.
        for (std::size_t v = 0; v < count; ++v) {
            adjacency[v] = 0;
            if (points[v] == end) {
                ends |= Bit(v);
            } else if (graphVertex[v] != NONE_INDEX) {
                bool fits = true;
                graph.ForEachNeighborAt(graphVertex[v], [&](const Vector3& neighbor, std::size_t neighborVertex) {
                    std::uint8_t n = fits ? IndexOf(neighbor, neighborVertex) : NONE_INDEX;
                    if (n == NONE_INDEX) {
                        fits = false;
                        return;
                    }
                    if (adjacency[v] & Bit(n)) return;  // listed twice: the first listing names it
                    if (listed == SMALL_GRAPH_NEIGHBOURS) {
                        fits = false;
                        return;
                    }
                    adjacency[v] |= Bit(n);
                    neighborPoints[listed] = &neighbor;
                    neighbors[listed++] = n;
                });
                if (!fits) return false;
            }
            firstNeighbor[v + 1] = static_cast<std::uint16_t>(listed);
        }
        return true;
    }

    std::vector<Vector3> Run() {
        if (ends & 1) return {points[0]};
        std::uint64_t onPath = 0;
        std::size_t depth = 0;
        // The most points any route can have: start, every free point it reaches, one end.
        std::uint64_t reachedFromStart;
        std::size_t mostPoints = MostPointsThrough(0, onPath, depth, reachedFromStart);
        if (mostPoints == 0) return {};
        Push(0, onPath, depth);
        std::size_t bestLength = 0;
        while (depth > 0) {
            std::uint8_t current = path[depth - 1];
            std::uint16_t& next = cursor[depth - 1];
            if (next == firstNeighbor[current + 1u]) {
                onPath &= ~Bit(current);
                --depth;
                continue;
            }
            std::uint8_t n = neighbors[next++];
            if (onPath & Bit(n)) continue;
            if (ends & Bit(n)) {
                if (depth + 1 > bestLength) {
                    // Each step of the route is the neighbour slot its point was reached through.
                    for (std::size_t d = 0; d < depth; ++d) bestSlots[d] = static_cast<std::uint16_t>(cursor[d] - 1);
                    bestLength = depth + 1;
                    if (bestLength == mostPoints) break;  // nothing can be strictly longer
                }
                continue;
            }
            // Every point that n reaches reaches no more than n, so the bound of the last region flooded at
            // this depth (the path is the same for all its points) also bounds n when n lies in it.
            std::size_t mostThroughN;
            if (floodedFrom[depth - 1] & Bit(n)) {
                mostThroughN = floodedBound[depth - 1];
            } else {
                mostThroughN = MostPointsThrough(n, onPath, depth, floodedFrom[depth - 1]);
                floodedBound[depth - 1] = mostThroughN;
            }
            if (mostThroughN <= bestLength) continue;
            Push(n, onPath, depth);
        }
        std::vector<Vector3> route;
        route.reserve(bestLength);
        // The points as their listings name them, as a route of neighbour lists has them: a key that
        // equals another exactly may still differ in the sign of a zero.
        if (bestLength > 0) route.push_back(points[0]);
        for (std::size_t i = 0; i + 1 < bestLength; ++i) route.push_back(*neighborPoints[bestSlots[i]]);
        return route;
    }

private:
    static constexpr std::uint8_t NONE_INDEX = 0xFF;

    static std::uint64_t Bit(std::size_t v) { return std::uint64_t{1} << v; }

    // The search number of a point, by exact equality as a keyed look-up: through its vertex index, or
    // among the points that are no vertex; NONE_INDEX when a new point would not fit.
    std::uint8_t IndexOf(const Vector3& point, std::size_t vertex) {
        if (vertex != Graph::NO_VERTEX) {
            if (searchIndexOf[vertex] != NONE_INDEX) return searchIndexOf[vertex];
        } else {
            for (std::size_t i = 0; i < count; ++i)
                if (graphVertex[i] == NONE_INDEX && points[i].ExactlyEquals(point)) return static_cast<std::uint8_t>(i);
        }
        if (count == SMALL_GRAPH) return NONE_INDEX;
        auto index = static_cast<std::uint8_t>(count++);
        points[index] = point;
        graphVertex[index] = vertex != Graph::NO_VERTEX ? static_cast<std::uint8_t>(vertex) : NONE_INDEX;
        if (vertex != Graph::NO_VERTEX) searchIndexOf[vertex] = index;
        return index;
    }

    void Push(std::uint8_t v, std::uint64_t& onPath, std::size_t& depth) {
        onPath |= Bit(v);
        path[depth] = v;
        cursor[depth] = firstNeighbor[v];
        floodedFrom[depth] = 0;
        ++depth;
    }

    // Upper bound on the points of a route that continues the path of the given depth through n: the
    // path, n, every free point reachable from n without crossing the path or an end, and one end;
    // 0 when no end is reachable. reachedFree receives n and those free points.
    std::size_t MostPointsThrough(std::uint8_t n, std::uint64_t onPath, std::size_t depth, std::uint64_t& reachedFree) const {
        std::uint64_t reached = Bit(n);
        std::uint64_t todo = reached;
        std::size_t free = 0;  // every reached point that is no end passes through todo once
        while (todo != 0) {
            int v = std::countr_zero(todo);
            todo &= todo - 1;
            ++free;
            std::uint64_t fresh = adjacency[static_cast<std::size_t>(v)] & ~onPath & ~reached;
            reached |= fresh;
            todo |= fresh & ~ends;
        }
        reachedFree = reached & ~ends;
        if ((reached & ends) == 0) return 0;
        return depth + free + 1;
    }

    std::size_t count = 0;
    std::uint64_t ends = 0;
    std::array<Vector3, SMALL_GRAPH> points;
    std::array<std::uint8_t, SMALL_GRAPH> graphVertex;    // per search number; NONE_INDEX for no vertex
    std::array<std::uint8_t, SMALL_GRAPH> searchIndexOf;  // per graph vertex
    std::array<std::uint64_t, SMALL_GRAPH> adjacency;
    std::array<std::uint16_t, SMALL_GRAPH + 1> firstNeighbor;
    std::array<std::uint8_t, SMALL_GRAPH_NEIGHBOURS> neighbors;
    std::array<const Vector3*, SMALL_GRAPH_NEIGHBOURS> neighborPoints;  // the point each neighbour slot names
    std::array<std::uint8_t, SMALL_GRAPH> path;
    std::array<std::uint16_t, SMALL_GRAPH> cursor;  // per path entry: the next neighbour slot to try
    std::array<std::uint16_t, SMALL_GRAPH> bestSlots;  // per step of the longest route so far
    std::array<std::uint64_t, SMALL_GRAPH> floodedFrom;  // per path entry: the free points last flooded from
    std::array<std::size_t, SMALL_GRAPH> floodedBound;   // and their bound
};

// The graph reachable from the start as dense indices, neighbours in GetNeighbors order; for graphs too
// large for the bit sets.
struct IndexedGraph {
    std::vector<Vector3> vertices;
    std::vector<std::size_t> firstNeighbor;  // neighbours of v: neighbors[firstNeighbor[v] .. firstNeighbor[v + 1])
    std::vector<std::uint32_t> neighbors;
    std::vector<Vector3> neighborPoints;     // the point each neighbour slot names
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
    for (std::size_t v = 0; v < indexed.vertices.size(); ++v) {
        Vector3 vertex = indexed.vertices[v];
        bool isEnd = vertex == end;
        indexed.isEnd.push_back(isEnd ? 1 : 0);
        if (!isEnd) {
            for (const Vector3& n : graph.GetNeighbors(vertex)) {
                indexed.neighbors.push_back(indexOf(n));
                indexed.neighborPoints.push_back(n);
            }
        }
        indexed.firstNeighbor.push_back(indexed.neighbors.size());
    }
    return indexed;
}

class LargeRouteSearch {
public:
    explicit LargeRouteSearch(const IndexedGraph& graph_)
        : graph(graph_), onPath(graph_.vertices.size(), 0), seen(graph_.vertices.size(), 0),
          frontier(graph_.vertices.size()) {
        path.reserve(graph.vertices.size());
        bestSlots.reserve(graph.vertices.size());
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
                if (path.size() + 1 > bestLength) {
                    bestSlots.clear();
                    for (std::size_t slot : cursor) bestSlots.push_back(slot - 1);
                    bestLength = path.size() + 1;
                }
                continue;
            }
            if (MostPointsThrough(n) <= bestLength) continue;
            Push(n);
        }
        std::vector<Vector3> route;
        route.reserve(bestLength);
        if (bestLength > 0) route.push_back(graph.vertices[0]);
        for (std::size_t slot : bestSlots) route.push_back(graph.neighborPoints[slot]);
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

    // As SmallRouteSearch::MostPointsThrough.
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
    std::vector<std::size_t> bestSlots;  // per step of the longest route so far: the slot it was reached by
    std::size_t bestLength = 0;
};

}  // namespace

std::size_t Graph::AddVertex(const Vector3& vertex, bool isDebugMode) {
    std::size_t v = AddOrFindVertex(vertex);
    if (isDebugMode && createVertexMarker) createVertexMarker(vertex);
    return v;
}

void Graph::AddEdge(const Segment& segment, bool hasDirection, bool isDebugMode) {
    AddSegmentToVertex(segment, segment.StartPoint());
    if (!hasDirection) AddSegmentToVertex(segment.Reverse(), segment.EndPoint());
    if (isDebugMode && drawEdgeLine) drawEdgeLine(segment.StartPoint(), segment.EndPoint());
}

void Graph::AddEdgeBetween(std::size_t startVertex, std::size_t endVertex, const Segment& segment, bool hasDirection) {
    // A point that is not exactly itself (NaN) is a new key at every look-up, so only AddEdge lists it rightly.
    if (startVertex >= vertices.size() || endVertex >= vertices.size() ||
        !vertices[startVertex].point.ExactlyEquals(segment.StartPoint()) ||
        !vertices[endVertex].point.ExactlyEquals(segment.EndPoint())) {
        AddEdge(segment, hasDirection, false);
        return;
    }
    // Each end is the vertex it was found as, so the far end of either listing is a vertex already known:
    // the other end when the listing's start is (approximately) its vertex, else that vertex itself.
    bool startIsVertex = segment.StartPoint() == vertices[startVertex].point;
    List(startVertex, segment, startIsVertex, startIsVertex ? endVertex : startVertex);
    if (hasDirection) return;
    bool endIsVertex = segment.EndPoint() == vertices[endVertex].point;
    List(endVertex, segment.Reverse(), endIsVertex, endIsVertex ? startVertex : endVertex);
}

void Graph::AddSegmentToVertex(const Segment& segment, const Vector3& vertex) {
    std::size_t v = AddOrFindVertex(vertex);
    // The far end as GetNeighbors names it, fixed now: it depends only on the segment and the vertex.
    bool farIsEnd = segment.StartPoint() == vertices[v].point;
    List(v, segment, farIsEnd, FindVertex(farIsEnd ? segment.EndPoint() : segment.StartPoint()));
}

void Graph::List(std::size_t vertex, const Segment& segment, bool farIsEnd, std::size_t farVertex) {
    auto listing = static_cast<std::uint32_t>(listings.size());
    std::uint32_t far = farVertex == NO_VERTEX ? NO_FAR_VERTEX : static_cast<std::uint32_t>(farVertex);
    listings.push_back({segment, NO_LISTING, far, farIsEnd});
    VertexEntry& entry = vertices[vertex];
    if (entry.lastListing == NO_LISTING) {
        entry.firstListing = listing;
    } else {
        listings[entry.lastListing].next = listing;
    }
    entry.lastListing = listing;
}

void Graph::Reserve(std::size_t vertexCount, std::size_t listingCount) {
    vertices.reserve(vertexCount);
    listings.reserve(listingCount);
    if (2 * vertexCount > slots.size()) Rehash(vertexCount);
}

std::size_t Graph::SlotOf(const Vector3& point) const {
    // Fibonacci hashing: the top bits of the product spread the exact hash over the table.
    return static_cast<std::size_t>(
        (static_cast<std::uint64_t>(engine::math::Vector3ExactHash{}(point)) * 0x9E3779B97F4A7C15ull) >> slotShift);
}

void Graph::Rehash(std::size_t vertexCount) {
    std::size_t size = 16;
    unsigned shift = 60;
    while (size < 2 * vertexCount) {
        size *= 2;
        --shift;
    }
    slots.assign(size, NO_LISTING);
    slotShift = shift;
    for (std::size_t v = 0; v < vertices.size(); ++v) {
        std::size_t slot = SlotOf(vertices[v].point);
        while (slots[slot] != NO_LISTING) slot = (slot + 1) & (size - 1);
        slots[slot] = static_cast<std::uint32_t>(v);
    }
}

std::size_t Graph::FindVertex(const Vector3& point) const {
    if (slots.empty()) return NO_VERTEX;
    for (std::size_t slot = SlotOf(point);; slot = (slot + 1) & (slots.size() - 1)) {
        std::uint32_t v = slots[slot];
        if (v == NO_LISTING) return NO_VERTEX;
        if (vertices[v].point.ExactlyEquals(point)) return v;
    }
}

std::size_t Graph::AddOrFindVertex(const Vector3& vertex) {
    std::size_t v = FindVertex(vertex);
    if (v != NO_VERTEX) return v;
    if (2 * (vertices.size() + 1) > slots.size()) Rehash(vertices.size() + 1);
    v = vertices.size();
    vertices.push_back({vertex});
    std::size_t slot = SlotOf(vertex);
    while (slots[slot] != NO_LISTING) slot = (slot + 1) & (slots.size() - 1);
    slots[slot] = static_cast<std::uint32_t>(v);
    return v;
}

bool Graph::HasVertex(const Vector3& vertex) const { return FindVertex(vertex) != NO_VERTEX; }

std::vector<Vector3> Graph::GetNeighbors(const Vector3& vertex) const {
    std::vector<Vector3> neighbors;
    std::size_t v = FindVertex(vertex);
    if (v == NO_VERTEX) return neighbors;
    ForEachNeighborAt(v, [&](const Vector3& neighbor, std::size_t) {
        bool listed = false;
        for (const Vector3& n : neighbors) listed = listed || n.ExactlyEquals(neighbor);
        if (!listed) neighbors.push_back(neighbor);
    });
    return neighbors;
}

std::vector<Segment> Graph::SegmentsAt(const Vector3& vertex) const {
    std::vector<Segment> segments;
    std::size_t v = FindVertex(vertex);
    if (v != NO_VERTEX) ForEachSegmentAt(v, [&](const Segment& segment) { segments.push_back(segment); });
    return segments;
}

std::vector<Vector3> Graph::GetLongestPathWithAllVertices(const Vector3& start, const Vector3& end) const {
    if (!HasVertex(start) || !HasVertex(end))
        throw std::invalid_argument("Start or End vertex does not exist in the graph.");
    SmallRouteSearch small;
    if (small.Index(*this, start, end)) return small.Run();
    IndexedGraph indexed = IndexFrom(*this, start, end);
    return LargeRouteSearch(indexed).Run();
}

}  // namespace Kestrune::Utilities
