/*
 * Pins down which edges LongestPath keeps and which route it finds through them. The hand-made
 * cases come first: a point near an edge blocks it, crossing edges compete by length, and
 * ReorderPoints builds the graph before it searches from start to end. The later tests feed random
 * sets and single candidates to this sorter and to the exhaustive one, and require the same edges,
 * neighbours and routes down to the bits.
 */
#include "kestrune/PointGenerator/Sorter/LongestPath.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>

#include "tests/kestrune/PointGenerator/ExactRoute.h"
#include "tests/kestrune/PointGenerator/Sorter/ExhaustiveLongestPath.h"
#include "tests/kestrune/PointGenerator/Sorter/PointSets.h"

using engine::math::Vector3;
using PointGeneratorTesting::IsRoute;
using Kestrune::PointGenerator::Sorter::LongestPath;
using Kestrune::Utilities::Segment;

namespace {

using Points = std::vector<Vector3>;

// Direction counts: an edge stored from a to b is not found when asked for from b to a. The tests
// therefore name first the point that comes first in the input.
bool HasEdge(const LongestPath& sorter, const Vector3& a, const Vector3& b) {
    for (const Segment& s : sorter.Segments())
        if (s.StartPoint().ExactlyEquals(a) && s.EndPoint().ExactlyEquals(b)) return true;
    return false;
}

TEST(LongestPath, APointOnTheWayBlocksTheDirectEdge) {
    const Vector3 a{0, 0, 0}, b{1, 0, 0}, c{2, 0, 0};
    // b lies on the line from a to c, at distance 0, so that edge is refused. For the edge a-b, c
    // is 1 away from the nearer end, which is more than 0.7, so it stays.
    LongestPath sorter(0.7f);
    EXPECT_THAT(sorter.ReorderPoints({a, b, c}, a, c), IsRoute(Points{a, b, c}));
    EXPECT_TRUE(HasEdge(sorter, a, b));
    EXPECT_TRUE(HasEdge(sorter, b, c));
    EXPECT_FALSE(HasEdge(sorter, a, c));
}

TEST(LongestPath, APointWithinThresholdBesideTheEdgeBlocksIt) {
    const Vector3 a{0, 0, 0}, b{2, 0, 0};
    for (auto [offset, blocked] : {std::pair{0.69f, true}, std::pair{0.71f, false}}) {
        LongestPath sorter(0.7f);
        // The third point sits beside the middle of the edge, so its distance from the edge is the
        // offset itself, just under or just over 0.7.
        sorter.InitializeGraph({a, b, {1, 0, offset}});
        EXPECT_EQ(HasEdge(sorter, a, b), !blocked) << offset;
    }
}

TEST(LongestPath, OfTwoEqualCrossingDiagonalsTheFirstStays) {
    // Corners in the order the edges are examined: (0,1) side, (0,2) diagonal, (0,3) side, (1,2) side,
    // (1,3) the second diagonal, (2,3) side.
    const Vector3 p0{0, 0, 0}, p1{1, 0, 0}, p2{1, 0, 1}, p3{0, 0, 1};
    // Each corner is about 0.707 from the diagonal it does not belong to. At 0.7 the diagonals are
    // therefore not blocked by points, and only the crossing rule can remove one.
    LongestPath sorter(0.7f);
    Points route = sorter.ReorderPoints({p0, p1, p2, p3}, p0, p1);
    EXPECT_TRUE(HasEdge(sorter, p0, p2));
    EXPECT_FALSE(HasEdge(sorter, p1, p3));
    // Four sides and one diagonal. The way round by the sides is 3 long, while going over the
    // diagonal to p2 and on to p1 would be only about 2.41.
    EXPECT_EQ(sorter.Segments().size(), 5u);
    // Around three sides of the square.
    EXPECT_THAT(route, IsRoute(Points{p0, p3, p2, p1}));
}

TEST(LongestPath, ACrossingCandidateRemovesLongerEdgesEvenWhenItLoses) {
    LongestPath sorter(0.01f);
    // This edge is 10 long and the next about 2.24. They do not touch each other, so both are kept
    // until the candidate arrives.
    const Segment longer({-5, 0, 0}, {5, 0, 0});
    const Segment shorter({-1, 0, 1}, {1, 0, 2});
    const Segment candidate({0, 0, -2}, {0, 0, 3});  // crosses both; 5 long
    sorter.AddSegmentIfSmaller(longer);
    sorter.AddSegmentIfSmaller(shorter);
    ASSERT_EQ(sorter.Segments().size(), 2u);
    EXPECT_TRUE(sorter.HasIntersection(candidate));
    // The candidate removes the edge of 10, because it is shorter than that, and is then itself
    // refused because of the edge of 2.24. The removal is not undone, so a single edge is left.
    sorter.AddSegmentIfSmaller(candidate);
    ASSERT_EQ(sorter.Segments().size(), 1u);
    EXPECT_TRUE(sorter.Segments()[0].IsEqual(shorter));
}

TEST(LongestPath, ACrossingCandidateShorterThanEveryCrossedEdgeReplacesThem) {
    LongestPath sorter(0.01f);
    sorter.AddSegmentIfSmaller(Segment({-5, 0, 0}, {5, 0, 0}));
    sorter.AddSegmentIfSmaller(Segment({-4, 0, 1}, {4, 0, 1}));
    // Three long, against crossed edges of 10 and 8: it beats both, so both go and it alone
    // remains.
    sorter.AddSegmentIfSmaller(Segment({0, 0, -1}, {0, 0, 2}));
    ASSERT_EQ(sorter.Segments().size(), 1u);
    EXPECT_FLOAT_EQ(sorter.Segments()[0].Weight(), 3.0f);
}

TEST(LongestPath, AnEqualCrossingEdgeBeatsTheCandidate) {
    LongestPath sorter(0.01f);
    sorter.AddSegmentIfSmaller(Segment({-1, 0, 0}, {1, 0, 0}));
    // Both edges are 2 long and cross at the origin. A candidate has to be strictly shorter to
    // win, so among equals the order of adding decides.
    sorter.AddSegmentIfSmaller(Segment({0, 0, -1}, {0, 0, 1}));
    ASSERT_EQ(sorter.Segments().size(), 1u);
    EXPECT_TRUE(sorter.Segments()[0].IsEqual(Segment({-1, 0, 0}, {1, 0, 0})));
}

TEST(LongestPath, StartAtTheEndIsTheOnePointRoute) {
    const Vector3 a{0, 0, 0}, b{1, 0, 0}, c{2, 0, 3};
    LongestPath sorter(0.7f);
    // Longer walks through the other points are not considered once start and end coincide.
    EXPECT_THAT(sorter.ReorderPoints({a, b, c}, b, b), IsRoute(Points{b}));
}

TEST(LongestPath, FewerThanTwoPointsComeBackUnchanged) {
    LongestPath sorter(0.7f);
    EXPECT_TRUE(sorter.ReorderPoints({}, {}, {}).empty());
    // The start and end passed here are not in the list, yet nothing is thrown: with a single
    // point they are not looked at.
    EXPECT_THAT(sorter.ReorderPoints({{3, 0, 3}}, {1, 0, 1}, {2, 0, 2}), IsRoute(Points{{3, 0, 3}}));
}

TEST(LongestPath, AStartThatIsNotAPointFails) {
    LongestPath sorter(0.7f);
    // With two points the graph is searched, so an unknown start is an error here, unlike in the
    // one-point case.
    EXPECT_THROW(sorter.ReorderPoints({{0, 0, 0}, {1, 0, 0}}, {5, 0, 5}, {1, 0, 0}), std::invalid_argument);
}

TEST(LongestPath, AnEndWithNoEdgeIsUnreachable) {
    const Vector3 a{0, 0, 0}, b{1, 0, 0}, c{2, 0, 0};
    const Vector3 far{0, 0, 10};
    // No two of these points are more than about 10.2 apart, so all the edges are blocked. The
    // points are still vertices, which is why the answer is an empty route and not an exception.
    LongestPath sorter(20.0f);  // every candidate has some other point within 20
    EXPECT_TRUE(sorter.ReorderPoints({a, b, c, far}, a, far).empty());
}

}  // namespace

namespace {

using PointGeneratorTesting::PointSetKind;
using PointGeneratorTesting::SameBits;

// Order and direction both count, and coordinates are compared by bits: a NaN matches the same
// NaN, while 0 and -0 differ.
bool SameEdges(const std::vector<Segment>& a, const std::vector<Segment>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!SameBits(a[i].StartPoint(), b[i].StartPoint()) || !SameBits(a[i].EndPoint(), b[i].EndPoint())) return false;
    return true;
}

class LongestPathAgreement : public testing::TestWithParam<PointSetKind> {};

// The literal sorter keeps the same edges in the same order, lists the same neighbours at every point and
// finds the same route, for every kind of awkward point set.
TEST_P(LongestPathAgreement, WithTheLiteralSorter) {
    // Each kind gets its own seed, so the kinds do not share one random sequence.
    std::mt19937 random(static_cast<unsigned>(GetParam()) + 9);
    for (int trial = 0; trial < 80; ++trial) {
        // Routes are compared on sets small enough for the literal search; edges on larger ones too.
        const int count = trial % 4 == 3 ? 12 + trial % 25 : 2 + trial % 9;
        std::vector<Vector3> points = PointGeneratorTesting::RandomPointSet(random, GetParam(), count, 0.7f);
        LongestPath sorter(0.7f);
        ExhaustiveSearch::ExhaustiveLongestPath literal(0.7f);
        sorter.InitializeGraph(points);
        literal.InitializeGraph(points);
        // Checked before anything else, since neighbours and routes are built on the edges and
        // would only repeat a difference found here.
        ASSERT_TRUE(SameEdges(sorter.Segments(), literal.Segments())) << "trial " << trial;
        // The order of the neighbours is compared too, not just which ones there are.
        for (const Vector3& p : points)
            ASSERT_TRUE(SameBits(sorter.GetGraph().GetNeighbors(p), literal.GetGraph().GetNeighbors(p)))
                << "trial " << trial;
        // Trial 8 has 2 + 8 = 10 points and goes on to the routes; trial 7 has 12 + 7 = 19 and
        // ends here.
        if (count > 10) continue;
        for (int pick = 0; pick < 4; ++pick) {
            // Start and end are drawn independently, so they may be the same point.
            const Vector3& start = points[random() % points.size()];
            const Vector3& end = points[random() % points.size()];
            // A drawn point need not be found as a vertex in the literal graph. The sorter must
            // then throw, and there is no route to compare.
            bool known = literal.GetGraph().HasVertex(start) && literal.GetGraph().HasVertex(end);
            if (!known) {
                EXPECT_THROW(sorter.GetGraph().GetLongestPathWithAllVertices(start, end), std::invalid_argument);
                continue;
            }
            EXPECT_TRUE(SameBits(sorter.GetGraph().GetLongestPathWithAllVertices(start, end),
                                 ExhaustiveSearch::LongestRoute(literal.GetGraph(), start, end)))
                << "trial " << trial;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, LongestPathAgreement,
                         testing::Values(PointSetKind::Scattered, PointSetKind::JitteredGrid, PointSetKind::OnLines,
                                         PointSetKind::Copies, PointSetKind::Raised, PointSetKind::NotFinite),
                         [](const testing::TestParamInfo<PointSetKind>& info) {
                             // Each kind appears once in the list, so its name alone is unique.
                             return std::string(PointGeneratorTesting::Name(info.param));
                         });

// The edge rule called one candidate at a time from outside, as a caller may, keeps the same edges as
// the literal rule.
TEST(LongestPathAgreement, SingleCandidatesFollowTheLiteralCrossingRule) {
    std::mt19937 random(31);
    for (int trial = 0; trial < 200; ++trial) {
        LongestPath sorter(0.01f);
        ExhaustiveSearch::ExhaustiveLongestPath literal(0.01f);
        // The edges build up over the twelve candidates, so each decision is made against what the
        // earlier ones left behind.
        for (int i = 0; i < 12; ++i) {
            Segment candidate({PointGeneratorTesting::Uniform(random, -3, 3), 0, PointGeneratorTesting::Uniform(random, -3, 3)},
                              {PointGeneratorTesting::Uniform(random, -3, 3), 0, PointGeneratorTesting::Uniform(random, -3, 3)});
            // Asked before the candidate is added, because adding can both remove the edges it
            // crosses and put it in the list.
            ASSERT_EQ(sorter.HasIntersection(candidate), literal.HasIntersection(candidate));
            sorter.AddSegmentIfSmaller(candidate);
            literal.AddSegmentIfSmaller(candidate);
            ASSERT_TRUE(SameEdges(sorter.Segments(), literal.Segments())) << "trial " << trial << " candidate " << i;
        }
        std::vector<Vector3> points = PointGeneratorTesting::RandomPointSet(random, PointSetKind::Scattered, 6, 0.01f);
        // Starts from the edges left by the single candidates and not from an empty graph, so new
        // edges must also compete with those.
        sorter.AddSegmentsWithNoIntersection(points, 0);
        literal.AddSegmentsWithNoIntersection(points, 0);
        ASSERT_TRUE(SameEdges(sorter.Segments(), literal.Segments())) << "trial " << trial;
    }
}

}  // namespace
