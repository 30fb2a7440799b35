#include "kestrune/Utilities/Graph.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <stdexcept>
#include <vector>

#include "tests/kestrune/PointGenerator/ExactRoute.h"
#include "tests/kestrune/PointGenerator/Sorter/ExhaustiveLongestPath.h"
#include "tests/kestrune/PointGenerator/Sorter/PointSets.h"

using engine::math::Vector3;
using Kestrune::Utilities::Graph;
using Kestrune::Utilities::Segment;
using PointGeneratorTesting::IsRoute;

namespace {

using Route = std::vector<Vector3>;

const Vector3 A{0, 0, 0}, B{1, 0, 0}, C{2, 0, 0}, D{1, 0, 1}, E{3, 0, 0};

Graph Undirected(std::initializer_list<Segment> edges) {
    Graph graph;
    for (const Segment& edge : edges) {
        graph.AddVertex(edge.StartPoint(), false);
        graph.AddVertex(edge.EndPoint(), false);
        graph.AddEdge(edge, false, false);
    }
    return graph;
}

TEST(GraphBuilding, UndirectedEdgesAreListedAtBothEndsStartingThere) {
    Graph graph;
    graph.AddEdge(Segment(A, B), false, false);
    ASSERT_EQ(graph.SegmentsAt(A).size(), 1u);
    ASSERT_EQ(graph.SegmentsAt(B).size(), 1u);
    EXPECT_TRUE(graph.SegmentsAt(B)[0].StartPoint().ExactlyEquals(B));
    EXPECT_TRUE(graph.SegmentsAt(B)[0].EndPoint().ExactlyEquals(A));

    graph.AddEdge(Segment(A, C), true, false);
    EXPECT_EQ(graph.SegmentsAt(A).size(), 2u);
    EXPECT_FALSE(graph.HasVertex(C));
}

TEST(GraphBuilding, AddVertexKeepsAnExistingList) {
    Graph graph;
    graph.AddEdge(Segment(A, B), false, false);
    graph.AddVertex(A, false);
    EXPECT_EQ(graph.SegmentsAt(A).size(), 1u);
    graph.AddVertex(C, false);
    EXPECT_TRUE(graph.HasVertex(C));
    EXPECT_TRUE(graph.SegmentsAt(C).empty());
}

TEST(GraphBuilding, DebugDrawingOnlyInDebugMode) {
    Graph graph;
    std::vector<Vector3> markers;
    std::vector<std::pair<Vector3, Vector3>> lines;
    graph.createVertexMarker = [&](const Vector3& v) { markers.push_back(v); };
    graph.drawEdgeLine = [&](const Vector3& from, const Vector3& to) { lines.emplace_back(from, to); };
    graph.AddVertex(A, false);
    graph.AddEdge(Segment(A, B), false, false);
    EXPECT_TRUE(markers.empty());
    EXPECT_TRUE(lines.empty());
    graph.AddVertex(C, true);
    graph.AddEdge(Segment(B, C), false, true);
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_TRUE(markers[0].ExactlyEquals(C));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].first.ExactlyEquals(B));
    EXPECT_TRUE(lines[0].second.ExactlyEquals(C));
}

// Listing an edge by the indices of its ends gives what listing it by its points gives; indices that are
// not those of its ends, and ends that are not exactly themselves, are listed by their points.
TEST(GraphBuilding, EdgesBetweenKnownVerticesAreListedAsByPoints) {
    const Vector3 nan{std::numeric_limits<float>::quiet_NaN(), 0, 0}, inf{std::numeric_limits<float>::infinity(), 0, 1};
    const std::vector<Vector3> points{A, B, C, D, nan, inf};
    struct Edge {
        std::size_t from, to;
        bool hasDirection;
    };
    const std::vector<Edge> edges{{0, 1, false}, {1, 2, true}, {0, 3, false}, {3, 2, false}, {4, 0, false},
                                  {5, 1, false}, {2, 5, true}, {0, 1, false}};
    Graph byPoints, byIndices;
    std::vector<std::size_t> vertex;
    for (const Vector3& p : points) {
        byPoints.AddVertex(p, false);
        vertex.push_back(byIndices.AddVertex(p, false));
    }
    for (const Edge& e : edges) {
        Segment segment(points[e.from], points[e.to]);
        byPoints.AddEdge(segment, e.hasDirection, false);
        byIndices.AddEdgeBetween(vertex[e.from], vertex[e.to], segment, e.hasDirection);
    }
    // Wrong indices: listed at the segment's own points.
    byPoints.AddEdge(Segment(B, D), false, false);
    byIndices.AddEdgeBetween(vertex[0], vertex[2], Segment(B, D), false);
    byPoints.AddEdge(Segment(C, E), false, false);
    byIndices.AddEdgeBetween(vertex[2], 99, Segment(C, E), false);

    ASSERT_EQ(byIndices.VertexCount(), byPoints.VertexCount());
    for (std::size_t v = 0; v < byPoints.VertexCount(); ++v) {
        const Vector3& p = byPoints.Vertex(v);
        ASSERT_TRUE(PointGeneratorTesting::SameBits(byIndices.Vertex(v), p)) << v;
        if (!byPoints.HasVertex(p)) continue;  // NaN: no look-up finds it
        EXPECT_TRUE(PointGeneratorTesting::SameBits(byIndices.GetNeighbors(p), byPoints.GetNeighbors(p))) << v;
        std::vector<Segment> expected = byPoints.SegmentsAt(p), listed = byIndices.SegmentsAt(p);
        ASSERT_EQ(listed.size(), expected.size()) << v;
        for (std::size_t i = 0; i < listed.size(); ++i) {
            EXPECT_TRUE(PointGeneratorTesting::SameBits(listed[i].StartPoint(), expected[i].StartPoint())) << v;
            EXPECT_TRUE(PointGeneratorTesting::SameBits(listed[i].EndPoint(), expected[i].EndPoint())) << v;
        }
    }
    for (const Vector3& start : {A, B, C, D})
        for (const Vector3& end : {A, B, C, D, E})
            EXPECT_THAT(byIndices.GetLongestPathWithAllVertices(start, end),
                        IsRoute(byPoints.GetLongestPathWithAllVertices(start, end)));
}

TEST(GraphNeighbors, FarEndsInListOrderEachOnce) {
    Graph graph;
    graph.AddEdge(Segment(A, C), false, false);
    graph.AddEdge(Segment(B, A), false, false);
    graph.AddEdge(Segment(A, C), false, false);  // the same edge again
    graph.AddSegmentToVertex(Segment(D, A), A);  // listed at A although it starts at D
    EXPECT_THAT(graph.GetNeighbors(A), IsRoute(Route{C, B, D}));
    EXPECT_TRUE(graph.GetNeighbors(E).empty());
}

TEST(GraphSearch, MostPointsWinsOverFoundFirst) {
    // A-C directly is found first, A-B-C and A-D-B-C later.
    Graph graph = Undirected({Segment(A, C), Segment(A, D), Segment(A, B), Segment(B, C), Segment(D, B)});
    EXPECT_THAT(graph.GetLongestPathWithAllVertices(A, C), IsRoute(Route{A, D, B, C}));
}

TEST(GraphSearch, EqualRoutesGoToTheFirstFoundByInsertionOrder) {
    // Two routes of three points: A-B-C and A-D-C.
    Graph viaB = Undirected({Segment(A, B), Segment(A, D), Segment(B, C), Segment(D, C)});
    EXPECT_THAT(viaB.GetLongestPathWithAllVertices(A, C), IsRoute(Route{A, B, C}));
    Graph viaD = Undirected({Segment(A, D), Segment(A, B), Segment(B, C), Segment(D, C)});
    EXPECT_THAT(viaD.GetLongestPathWithAllVertices(A, C), IsRoute(Route{A, D, C}));
}

TEST(GraphSearch, UnreachableEndGivesNoRoute) {
    Graph graph = Undirected({Segment(A, B), Segment(C, D)});
    EXPECT_TRUE(graph.GetLongestPathWithAllVertices(A, C).empty());
}

TEST(GraphSearch, StartAtTheEndIsTheOnePointRoute) {
    Graph graph = Undirected({Segment(A, B), Segment(B, C)});
    EXPECT_THAT(graph.GetLongestPathWithAllVertices(B, B), IsRoute(Route{B}));
}

TEST(GraphSearch, RouteStopsAtAPointApproximatelyAtTheEnd) {
    const Vector3 nearC{2.000001f, 0, 0};
    Graph graph = Undirected({Segment(A, B), Segment(B, nearC), Segment(nearC, D), Segment(D, C)});
    // nearC counts as the end, so the route A-B-nearC-D-C is never followed past nearC.
    EXPECT_THAT(graph.GetLongestPathWithAllVertices(A, C), IsRoute(Route{A, B, nearC}));
}

TEST(GraphSearch, DirectedEdgeToAnUnlistedPointIsADeadEnd) {
    Graph graph = Undirected({Segment(A, B), Segment(B, C)});
    graph.AddEdge(Segment(A, E), true, false);
    EXPECT_THAT(graph.GetLongestPathWithAllVertices(A, C), IsRoute(Route{A, B, C}));
}

TEST(GraphSearch, StartOrEndThatIsNotAVertexFails) {
    Graph graph = Undirected({Segment(A, B)});
    for (auto [start, end] : {std::pair{A, C}, std::pair{C, A}, std::pair{Vector3{0.000001f, 0, 0}, B}}) {
        try {
            graph.GetLongestPathWithAllVertices(start, end);
            ADD_FAILURE() << "no exception";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "Start or End vertex does not exist in the graph.");
        }
    }
}

// Random graphs of up to eight points: the depth-first search returns exactly the route of the literal
// enumeration, ties included.
TEST(GraphSearch, AgreesWithTheFullEnumeration) {
    std::mt19937 random(12345);
    for (int trial = 0; trial < 300; ++trial) {
        int count = 2 + static_cast<int>(random() % 7);
        std::vector<Vector3> points;
        for (int i = 0; i < count; ++i) points.push_back({static_cast<float>(i), 0, static_cast<float>(i % 3)});
        Graph graph;
        for (const Vector3& p : points) graph.AddVertex(p, false);
        unsigned density = 20 + random() % 60;
        for (int i = 0; i < count; ++i)
            for (int j = 0; j < count; ++j)
                if (i != j && random() % 100 < density)
                    graph.AddEdge(Segment(points[i], points[j]), random() % 4 == 0, false);
        const Vector3& start = points[random() % points.size()];
        const Vector3& end = points[random() % points.size()];
        Route expected = ExhaustiveSearch::LongestRoute(graph, start, end);
        EXPECT_THAT(graph.GetLongestPathWithAllVertices(start, end), IsRoute(expected)) << "trial " << trial;
    }
}

// Graphs of more points than the bit sets hold (a ladder of over 32 rungs with a few rungs missing, so
// that the literal enumeration stays small), searched from either end and from the middle.
TEST(GraphSearch, LargeGraphsAgreeWithTheFullEnumeration) {
    std::mt19937 random(5);
    for (int trial = 0; trial < 4; ++trial) {
        const int rungs = 33 + trial;
        Graph graph;
        std::vector<Vector3> left, right;
        for (int i = 0; i < rungs; ++i) {
            left.push_back({0, 0, static_cast<float>(i)});
            right.push_back({1, 0, static_cast<float>(i)});
        }
        for (int i = 0; i + 1 < rungs; ++i) {
            graph.AddEdge(Segment(left[i], left[i + 1]), false, false);
            graph.AddEdge(Segment(right[i], right[i + 1]), false, false);
            if (random() % 5 == 0) graph.AddEdge(Segment(left[i], right[i]), false, false);
        }
        graph.AddEdge(Segment(left.back(), right.back()), false, false);
        ASSERT_GT(graph.VertexCount(), 64u);
        for (auto [start, end] : {std::pair{left[0], right[0]}, std::pair{left[0], right[rungs / 2]},
                                  std::pair{left[rungs / 3], left[rungs - 1]}, std::pair{left[1], left[1]}})
            EXPECT_THAT(graph.GetLongestPathWithAllVertices(start, end),
                        IsRoute(ExhaustiveSearch::LongestRoute(graph, start, end)))
                << "trial " << trial;
    }
}

// A start whose reachable part fits the bit sets while the whole graph does not, and one that reaches
// more than 64 points through points that are no vertices.
TEST(GraphSearch, FallsBackBeyondSixtyFourPoints) {
    Graph graph = Undirected({Segment(A, B), Segment(B, C)});
    for (int i = 0; i < 70; ++i) graph.AddVertex({100.0f + static_cast<float>(i), 0, 0}, false);
    EXPECT_THAT(graph.GetLongestPathWithAllVertices(A, C), IsRoute(Route{A, B, C}));

    Graph star = Undirected({Segment(A, B)});
    for (int i = 0; i < 70; ++i) star.AddEdge(Segment(A, {0, 0, 10.0f + static_cast<float>(i)}), true, false);
    EXPECT_THAT(star.GetLongestPathWithAllVertices(A, B), IsRoute(Route{A, B}));
    EXPECT_THAT(star.GetLongestPathWithAllVertices(A, B), IsRoute(ExhaustiveSearch::LongestRoute(star, A, B)));
}

// Keys are equal when their points are, so +0 and -0 make one vertex; the route still holds each point as
// the listing it was reached through names it, as the neighbour lists do.
TEST(GraphSearch, RoutePointsAreAsTheirListingsNameThem) {
    // X is first met as +0 (from a), but the longest route reaches it from c, whose listing names -0.
    const Vector3 start{1, 0, 0}, a{2, 0, 1}, b{0, 0, 1}, c{-1, 0, 2}, positive{0.0f, 0, 3}, negative{-0.0f, 0, 3},
        end{1, 0, 4};
    for (int isolated : {0, 70}) {  // the second graph is too large for the bit sets
        Graph graph = Undirected({Segment(start, a), Segment(start, b), Segment(a, positive), Segment(b, c),
                                  Segment(c, negative), Segment(positive, end)});
        for (int i = 0; i < isolated; ++i) graph.AddVertex({100.0f + static_cast<float>(i), 0, 0}, false);
        Route route = graph.GetLongestPathWithAllVertices(start, end);
        ASSERT_THAT(route, IsRoute(Route{start, b, c, positive, end})) << isolated;
        EXPECT_TRUE(PointGeneratorTesting::SameBits(route[3], negative)) << isolated;
        EXPECT_TRUE(PointGeneratorTesting::SameBits(route, ExhaustiveSearch::LongestRoute(graph, start, end))) << isolated;
    }
}

}  // namespace
