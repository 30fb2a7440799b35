/*
 * Checks the geometry of a segment between two points. Two different measures are at work:
 * crossing is judged in the x/z ground plane and ignores height, while nearness and length use all
 * three coordinates. Crossing and nearness run as tables of named cases, each case one test; the
 * shape tests cover length, direction, reversal and approximate equality.
 */
#include "kestrune/Utilities/Segment.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::math::Vector3;
using Kestrune::Utilities::Segment;

namespace {

struct CrossingCase {
    const char* name;
    Segment first;
    Segment second;
    bool intersect;
};
// GoogleTest finds this overload through the argument's type and prints the case's name in a
// failure instead of the raw bytes of the struct.
void PrintTo(const CrossingCase& c, std::ostream* os) { *os << c.name; }


class SegmentCrossing : public testing::TestWithParam<CrossingCase> {};

TEST_P(SegmentCrossing, OnlyProperCrossingsInTheGroundPlaneCount) {
    const CrossingCase& c = GetParam();
    EXPECT_EQ(Segment::DoSegmentsIntersect(c.first, c.second), c.intersect);
    // The test does not depend on which segment comes first.
    EXPECT_EQ(Segment::DoSegmentsIntersect(c.second, c.first), c.intersect);
}

// Touching is not crossing: in EndOnTheOther the second segment stops at (0,0,0), the middle of
// the first, and gives false. In WouldCrossIfLonger the lines meet at x = 1, z = 1, which lies
// outside the second segment. In HeightIgnored the segments never meet in space, yet both pass x =
// 0, z = 0. The lambda turns each name into part of a test name, so names must be unique and free
// of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, SegmentCrossing,
    testing::Values(
        CrossingCase{"X", Segment({-1, 0, -1}, {1, 0, 1}), Segment({-1, 0, 1}, {1, 0, -1}), true},
        CrossingCase{"EndOnTheOther", Segment({-1, 0, -1}, {1, 0, 1}), Segment({-1, 0, 1}, {0, 0, 0}), false},
        CrossingCase{"SharedEndpoint", Segment({0, 0, 0}, {1, 0, 1}), Segment({0, 0, 0}, {1, 0, -1}), false},
        CrossingCase{"CollinearOverlapping", Segment({0, 0, 0}, {2, 0, 0}), Segment({1, 0, 0}, {3, 0, 0}), false},
        CrossingCase{"Parallel", Segment({0, 0, 0}, {2, 0, 0}), Segment({0, 0, 1}, {2, 0, 1}), false},
        CrossingCase{"ApartOnOneLine", Segment({0, 0, 0}, {1, 0, 1}), Segment({2, 0, 2}, {3, 0, 3}), false},
        CrossingCase{"WouldCrossIfLonger", Segment({-1, 0, -1}, {1, 0, 1}), Segment({2, 0, 0}, {3, 0, -1}), false},
        CrossingCase{"HeightIgnored", Segment({-1, 5, -1}, {1, 5, 1}), Segment({-1, -3, 1}, {1, 0, -1}), true}),
    [](const testing::TestParamInfo<CrossingCase>& info) { return std::string(info.param.name); });

struct NearCase {
    const char* name;
    Vector3 point;
    float threshold;
    bool near;
};
void PrintTo(const NearCase& c, std::ostream* os) { *os << c.name; }


class SegmentProximity : public testing::TestWithParam<NearCase> {};

// The segment from (0,0,0) to (4,0,0).
TEST_P(SegmentProximity, MeasuresToTheClosestPointOfTheSegment) {
    Segment segment({0, 0, 0}, {4, 0, 0});
    const NearCase& c = GetParam();
    EXPECT_EQ(segment.IsPointNearSegment(c.point, c.threshold), c.near);
}

// The threshold itself counts as near, and 0.5 is exact in a float, so ExactlyAtThreshold hits the
// border without rounding. BeforeTheStart is the root of 0.09 + 0.16, about 0.5, from the start
// point. HeightCounts lies 0.6 straight above the segment, which is more than 0.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, SegmentProximity,
    testing::Values(NearCase{"BesideTheMiddle", {2, 0, 0.5f}, 0.7f, true},
                    NearCase{"ExactlyAtThreshold", {2, 0, 0.5f}, 0.5f, true},
                    NearCase{"JustBeyondThreshold", {2, 0, 0.5f}, 0.49f, false},
                    // Beyond the end it is the distance to the end point (1.0), not to the line (0.6).
                    NearCase{"BeyondTheEndMeasuresToTheEnd", {4.8f, 0, 0.6f}, 0.99f, false},
                    NearCase{"BeyondTheEndWithinReach", {4.8f, 0, 0.6f}, 1.01f, true},
                    NearCase{"BeforeTheStart", {-0.3f, 0, 0.4f}, 0.51f, true},
                    NearCase{"HeightCounts", {2, 0.6f, 0}, 0.5f, false}),
    [](const testing::TestParamInfo<NearCase>& info) { return std::string(info.param.name); });

// Without a direction the answer is false even for the very point the segment sits on and a
// threshold of 10. Callers cannot use such a segment as a point.
TEST(SegmentProximity, AZeroLengthSegmentIsNearNothing) {
    Segment point({1, 0, 1}, {1, 0, 1});
    EXPECT_FALSE(point.IsPointNearSegment({1, 0, 1}, 10.0f));
    EXPECT_FALSE(point.IsPointNearSegment({2, 0, 1}, 10.0f));
}

TEST(SegmentShape, WeightIsTheThreeDimensionalLength) {
    // The differences are 2, 3 and 6, their squares sum to 49, and the root is 7.
    EXPECT_FLOAT_EQ(Segment({1, 2, 3}, {3, 5, 9}).Weight(), 7.0f);
    EXPECT_FLOAT_EQ(Segment({0, 0, 0}, {0, 0, 0}).Weight(), 0.0f);
}

TEST(SegmentShape, VectorAndReverse) {
    Segment segment({1, 0, 2}, {4, 1, -2});
    // End minus start: 4 - 1, 1 - 0 and -2 - 2. Small whole numbers are exact in a float, so no
    // tolerance is needed.
    EXPECT_TRUE(segment.GetSegment().ExactlyEquals({3, 1, -4}));
    Segment reversed = segment.Reverse();
    EXPECT_TRUE(reversed.StartPoint().ExactlyEquals(segment.EndPoint()));
    EXPECT_TRUE(reversed.EndPoint().ExactlyEquals(segment.StartPoint()));
    // Reversing only flips the signs of the differences; the squares stay the same, so exact
    // equality holds.
    EXPECT_EQ(reversed.Weight(), segment.Weight());
}

TEST(SegmentShape, IsEqualComparesEndpointsApproximatelyInEitherDirection) {
    Segment segment({0, 0, 0}, {1, 0, 1});
    EXPECT_TRUE(segment.IsEqual(Segment({0, 0, 0}, {1, 0, 1})));
    EXPECT_TRUE(segment.IsEqual(Segment({1, 0, 1}, {0, 0, 0})));
    // These two lines bracket the tolerance: an offset of 0.000001 still counts as equal, 0.0001
    // no longer does.
    EXPECT_TRUE(segment.IsEqual(Segment({0.000001f, 0, 0}, {1, 0, 1})));
    EXPECT_FALSE(segment.IsEqual(Segment({0.0001f, 0, 0}, {1, 0, 1})));
    EXPECT_FALSE(segment.IsEqual(Segment({0, 0, 0}, {1, 0, 2})));
}

}  // namespace
