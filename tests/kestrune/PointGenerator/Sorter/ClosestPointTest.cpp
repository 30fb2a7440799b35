/*
 * Checks a sorter that starts at the given start, goes on to the nearest remaining point each time
 * and finishes at the end, then drops points while legs of the route cross. Dropped points are
 * logged as warnings and collected in RemovedPoints, which belongs to the sorter and outlives a
 * call.
 */
#include "kestrune/PointGenerator/Sorter/ClosestPoint.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"
#include "tests/kestrune/PointGenerator/ExactRoute.h"

using engine::core::LogCapture;
using engine::core::LogLevel;
using engine::math::Vector3;
using PointGeneratorTesting::IsRoute;
using Kestrune::PointGenerator::Sorter::ClosestPoint;

namespace {

using Points = std::vector<Vector3>;

TEST(ClosestPoint, ChainsNearestPointsFromStartToEnd) {
    const Vector3 start{0, 0, 1}, end{10, 0, 1};
    Points points{{5, 0, 1}, end, {1, 0, 1}, start, {3, 0, 1}};
    ClosestPoint sorter;
    LogCapture log;
    EXPECT_THAT(sorter.ReorderPoints(points, start, end), IsRoute(Points{start, {1, 0, 1}, {3, 0, 1}, {5, 0, 1}, end}));
    EXPECT_TRUE(sorter.RemovedPoints.empty());
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST(ClosestPoint, RemovesPointsUntilNoTwoLegsCross) {
    // Nearest-neighbour order s, p1, p2, p3, e; the last leg p3-e crosses the first leg s-p1.
    const Vector3 s{0, 0, 0}, p1{1, 0, 0}, p2{2, 0, 1}, p3{0.5f, 0, 1.5f}, e{0.5f, 0, -2};
    ClosestPoint sorter;
    LogCapture log;
    // From s, p1 is nearest at 1; from p1, p2 at 1.41 beats p3 at 1.58. The leg p3-e meets s-p1 at
    // x = 0.5. Without p3, the leg p2-e passes z = 0 at x = 1.5, beyond p1, so one removal is
    // enough.
    Points route = sorter.ReorderPoints({p1, p2, p3}, s, e);
    EXPECT_THAT(route, IsRoute(Points{s, p1, p2, e}));
    ASSERT_EQ(sorter.RemovedPoints.size(), 1u);
    EXPECT_TRUE(sorter.RemovedPoints[0].ExactlyEquals(p3));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Segments 0-1 and 3-4 intersect."));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST(ClosestPoint, RemovedPointsAccumulateOverCalls) {
    const Vector3 s{0, 0, 0}, p1{1, 0, 0}, p2{2, 0, 1}, p3{0.5f, 0, 1.5f}, e{0.5f, 0, -2};
    ClosestPoint sorter;
    sorter.ReorderPoints({p1, p2, p3}, s, e);
    // The list is not cleared between calls, so one removal each time adds up to two.
    sorter.ReorderPoints({p1, p2, p3}, s, e);
    EXPECT_EQ(sorter.RemovedPoints.size(), 2u);
}

TEST(ClosestPoint, FindClosestKeepsTheFirstOfEqualDistances) {
    Points points{{2, 0, 0}, {-1, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    // Three of the points lie at distance 1, and the earliest in the list wins.
    EXPECT_TRUE(ClosestPoint::FindClosestWaypoint({0, 0, 0}, points).ExactlyEquals({-1, 0, 0}));
    EXPECT_TRUE(ClosestPoint::FindClosestWaypoint({0, 0, 0}, {}).ExactlyEquals(Vector3::zero()));
}

TEST(ClosestPoint, StartAndEndCopiesAreLeftOutOfTheChain) {
    const Vector3 start{0, 0, 1}, end{4, 0, 1};
    ClosestPoint sorter;
    // Copies are matched approximately: 4.000001 counts as the end, yet the route finishes with
    // the exact end passed in.
    Points route = sorter.ReorderPoints({start, {2, 0, 1}, {4.000001f, 0, 1}, end}, start, end);
    EXPECT_THAT(route, IsRoute(Points{start, {2, 0, 1}, end}));
}

TEST(ClosestPoint, AChainPointAtTheOriginIsKeptLikeAnyOther) {
    const Vector3 start{-1, 0, 0}, end{5, 0, 0};
    ClosestPoint sorter;
    // Zero is also what the search returns for an empty list, so a real point there must not be
    // mistaken for no result.
    Points route = sorter.ReorderPoints({{0, 0, 0}, {3, 0, 0}}, start, end);
    EXPECT_THAT(route, IsRoute(Points{start, {0, 0, 0}, {3, 0, 0}, end}));
}

}  // namespace
