#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/math/Vector3.h"
#include "kestrune/Utilities/Segment.h"

namespace Kestrune::Utilities {

// Points joined by segments. Vertices are keyed by exact equality; every list keeps insertion order,
// which fixes the order of neighbours and so the search order and its tie-break.
// The vertices sit in one array in the order they were first added, found through an open-addressing
// index, and each vertex's segments form a chain through one shared array: building a graph takes a
// handful of allocations (none after Reserve) instead of a map node and a list per vertex.
class Graph {
public:
    static constexpr std::size_t NO_VERTEX = static_cast<std::size_t>(-1);

    // Scene hooks for the debug drawing; the graph itself creates nothing. Unset hooks draw nothing.
    std::function<void(const engine::math::Vector3& vertex)> createVertexMarker;
    std::function<void(const engine::math::Vector3& from, const engine::math::Vector3& to)> drawEdgeLine;

    // Returns the vertex's index.
    std::size_t AddVertex(const engine::math::Vector3& vertex, bool isDebugMode);
    // Lists the segment at its start point and, unless hasDirection, its reverse at its end point.
    void AddEdge(const Segment& segment, bool hasDirection, bool isDebugMode);
    // AddEdge without the debug line, for a caller that knows the indices of the vertices at the segment's
    // ends: the same listings without looking the ends up. Other indices fall back to AddEdge.
    void AddEdgeBetween(std::size_t startVertex, std::size_t endVertex, const Segment& segment, bool hasDirection);
    void AddSegmentToVertex(const Segment& segment, const engine::math::Vector3& vertex);
    // Room for this many vertices and listed segments in all.
    void Reserve(std::size_t vertexCount, std::size_t listingCount);

    bool HasVertex(const engine::math::Vector3& vertex) const;
    // The far ends of the vertex's segments in list order, each once; empty for a vertex that is not a key.
    std::vector<engine::math::Vector3> GetNeighbors(const engine::math::Vector3& vertex) const;

    // The simple route from start to end with the most points; among equally long routes the first one in
    // depth-first neighbour order. [start] when start is (approximately) end, empty when end is unreachable.
    // Throws std::invalid_argument when start or end is not a vertex.
    std::vector<engine::math::Vector3> GetLongestPathWithAllVertices(const engine::math::Vector3& start,
                                                                     const engine::math::Vector3& end) const;

    std::size_t VertexCount() const { return vertices.size(); }
    const engine::math::Vector3& Vertex(std::size_t index) const { return vertices[index].point; }
    // The index of the vertex exactly equal to point, or NO_VERTEX.
    std::size_t FindVertex(const engine::math::Vector3& point) const;
    // The segments listed at a vertex, in insertion order; empty for a point that is not a key.
    std::vector<Segment> SegmentsAt(const engine::math::Vector3& vertex) const;

    // Calls visit(segment) for every segment listed at the vertex of that index, in insertion order.
    template <typename Visit>
    void ForEachSegmentAt(std::size_t vertexIndex, Visit&& visit) const {
        for (std::uint32_t i = vertices[vertexIndex].firstListing; i != NO_LISTING; i = listings[i].next)
            visit(listings[i].segment);
    }
    // Calls visit(neighbor, neighborVertex) for every segment listed at the vertex of that index, in
    // insertion order: the far end as GetNeighbors names it (repeats included) and its vertex index,
    // NO_VERTEX when it is not a vertex.
    template <typename Visit>
    void ForEachNeighborAt(std::size_t vertexIndex, Visit&& visit) const {
        for (std::uint32_t i = vertices[vertexIndex].firstListing; i != NO_LISTING; i = listings[i].next) {
            const Listing& listing = listings[i];
            const engine::math::Vector3& neighbor =
                listing.farIsEnd ? listing.segment.EndPoint() : listing.segment.StartPoint();
            // A far end listed before it became a vertex is looked up again.
            visit(neighbor, listing.farVertex != NO_FAR_VERTEX ? std::size_t{listing.farVertex} : FindVertex(neighbor));
        }
    }

private:
    static constexpr std::uint32_t NO_LISTING = 0xFFFFFFFFu;
    static constexpr std::uint32_t NO_FAR_VERTEX = 0xFFFFFFFFu;

    struct VertexEntry {
        engine::math::Vector3 point;
        std::uint32_t firstListing = NO_LISTING;
        std::uint32_t lastListing = NO_LISTING;
    };
    struct Listing {
        Segment segment;
        std::uint32_t next;
        std::uint32_t farVertex;  // NO_FAR_VERTEX when the far end was no vertex when listed
        bool farIsEnd;            // the far end is the segment's EndPoint, else its StartPoint
    };

    std::size_t AddOrFindVertex(const engine::math::Vector3& vertex);
    void List(std::size_t vertex, const Segment& segment, bool farIsEnd, std::size_t farVertex);
    std::size_t SlotOf(const engine::math::Vector3& point) const;
    void Rehash(std::size_t vertexCount);

    std::vector<VertexEntry> vertices;
    std::vector<Listing> listings;
    // Open addressing with linear probing: vertex indices, NO_LISTING where empty; a power of two long
    // and never more than half full.
    std::vector<std::uint32_t> slots;
    unsigned slotShift = 64;
};

}  // namespace Kestrune::Utilities
