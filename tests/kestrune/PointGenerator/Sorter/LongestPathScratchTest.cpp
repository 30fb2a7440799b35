/*
 * Holds the near-point decisions of LongestPathScratch to those of slower reference code. The
 * first test compares the squared-distance bound with a comparison on the root, the second applies
 * that bound to single segments and points, and the third loads whole point sets and compares
 * every edge with the exhaustive sorter. The expected answers are worked out at run time, and the
 * generators have fixed seeds so that a failure can be repeated.
 */
#include "kestrune/PointGenerator/Sorter/LongestPathScratch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "kestrune/Utilities/Segment.h"
#include "tests/kestrune/PointGenerator/Sorter/ExhaustiveLongestPath.h"
#include "tests/kestrune/PointGenerator/Sorter/PointSets.h"

using engine::math::Vector3;
using Kestrune::PointGenerator::Sorter::LongestPathScratch;
using Kestrune::Utilities::Segment;
using PointGeneratorTesting::PointSetKind;
using PointGeneratorTesting::RandomPointSet;

namespace {

constexpr float INF = std::numeric_limits<float>::infinity();
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

// The reference rule. It is false whenever either side is NaN, and for a negative threshold it is
// false even at distance 0, because a root is never below zero.
bool RootWithin(float sqrDistance, float threshold) { return std::sqrt(sqrDistance) <= threshold; }

class NearSqrDistance : public testing::TestWithParam<float> {};

// Every squared distance within a few thousand floats of the boundary, and the extremes, is decided as the
// root comparison decides it.
TEST_P(NearSqrDistance, DecidesAsTheRootComparison) {
    const float threshold = GetParam();
    // One float has to carry the whole decision: for -1 or NaN it must refuse even 0, and for
    // infinity it must accept infinity yet still refuse NaN.
    const float bound = LongestPathScratch::NearSqrDistance(threshold);
    std::vector<float> samples{0.0f, std::numeric_limits<float>::denorm_min(), 1e-30f, 0.49f, 0.5f, 1.0f, 2.0f,
                               std::numeric_limits<float>::max(), INF, NaN};
    // The walk needs a finite starting point. When the bound is not finite, the squared threshold
    // takes its place, and when the threshold is not finite either, 1.
    const float centre = std::isfinite(bound) ? bound : (std::isfinite(threshold) ? threshold * threshold : 1.0f);
    if (std::isfinite(centre) && centre >= 0.0f) {
        float below = centre, above = centre;
        // Steps one float at a time in both directions. nextafter stays put once it reaches its
        // target, so a walk that gets to 0 or infinity just repeats that sample.
        for (int step = 0; step < 3000; ++step) {
            samples.push_back(below);
            samples.push_back(above);
            below = std::nextafter(below, 0.0f);
            above = std::nextafter(above, INF);
        }
    }
    for (float sqrDistance : samples)
        ASSERT_EQ(sqrDistance <= bound, RootWithin(sqrDistance, threshold))
            << "threshold " << threshold << " squared distance " << sqrDistance << " bound " << bound;
}

// The extremes break a plain square: 1e-40 squared underflows to 0, and 3e38 squared overflows,
// although the largest float has a root near 1.8e19 and must pass while infinity must not.
INSTANTIATE_TEST_SUITE_P(Thresholds, NearSqrDistance,
                         testing::Values(0.7f, 0.5f, 1.0f, 0.1f, 3.0f, 1e-3f, 1e-20f, 1e-40f, 1e19f, 3e38f, 0.0f,
                                         -0.0f, -1.0f, INF, NaN));

// Random segments and points placed about the threshold away: the scratch's single test decides as
// Segment::IsPointNearSegment with its root.
TEST(LongestPathScratchNearTest, AgreesWithTheSegmentsOwnTest) {
    std::mt19937 random(2024);
    for (float threshold : {0.7f, 0.3f, 1.7f}) {
        const float bound = LongestPathScratch::NearSqrDistance(threshold);
        int near = 0, far = 0;
        for (int trial = 0; trial < 40000; ++trial) {
            Vector3 start{PointGeneratorTesting::Uniform(random, -4, 4), 0, PointGeneratorTesting::Uniform(random, -7, 7)};
            Vector3 end{PointGeneratorTesting::Uniform(random, -4, 4), 0, PointGeneratorTesting::Uniform(random, -7, 7)};
            // Some segments are tilted, so that height enters the distance as well.
            if (trial % 7 == 0) end.y = PointGeneratorTesting::Uniform(random, -1, 1);
            if (trial % 97 == 0) end = start;  // zero length: near nothing
            // Beside the segment, or beyond one of its ends, at a distance within a few floats of the threshold.
            Vector3 direction = end - start;
            // A quarter turn in the ground plane. Its dot product with direction is zero even when
            // the segment is tilted, so moving along it changes only the distance from the line.
            Vector3 side = Vector3{-direction.z, 0, direction.x}.normalized();
            float along = PointGeneratorTesting::Uniform(random, -0.3f, 1.3f);
            float distance = threshold;
            // s is drawn from -4 to 4 and counts back to 0, one float per step: s = -2 gives a
            // distance two floats below the threshold, s = 0 the threshold itself.
            for (int s = static_cast<int>(random() % 9) - 4; s != 0; s += s > 0 ? -1 : 1)
                distance = std::nextafter(distance, s > 0 ? INF : 0.0f);
            Vector3 point = start + direction * along + side * distance;
            bool expected = Segment(start, end).IsPointNearSegment(point, threshold);
            ASSERT_EQ(LongestPathScratch::IsPointNear(start, end, point, bound), expected)
                << "trial " << trial << " threshold " << threshold;
            (expected ? near : far) += 1;
        }
        // The placement must straddle the boundary for the comparison to mean anything.
        EXPECT_GT(near, 1000) << threshold;
        EXPECT_GT(far, 1000) << threshold;
    }
}

struct PointSetCase {
    PointSetKind kind;
    float threshold;
};
// GoogleTest finds this overload by argument type and uses it to describe the parameter in failure
// output.
void PrintTo(const PointSetCase& c, std::ostream* os) { *os << PointGeneratorTesting::Name(c.kind) << " " << c.threshold; }

class LongestPathScratchPointTest : public testing::TestWithParam<PointSetCase> {};

// Every pair of points of sets of 1 to 40 (so every way the points fill the last group of lanes): the
// batched test gives the answer of the literal one.
TEST_P(LongestPathScratchPointTest, AgreesWithTheLiteralNearPointTest) {
    std::mt19937 random(77);
    const PointSetCase& c = GetParam();
    ExhaustiveSearch::ExhaustiveLongestPath literal(c.threshold);
    LongestPathScratch scratch(c.threshold);
    int blocked = 0, open = 0;
    for (int trial = 0; trial < 60; ++trial) {
        // Sixty trials give the sizes 1 to 40 and then 1 to 20 again.
        std::vector<Vector3> points = RandomPointSet(random, c.kind, 1 + trial % 40, c.threshold);
        // Must come before the queries of each trial, because HasPointNear receives only indexes
        // into the loaded points.
        scratch.LoadPoints(points);
        for (std::size_t i = 0; i < points.size(); ++i)
            for (std::size_t j = 0; j < points.size(); ++j) {
                // Both directions of an edge are asked for, and also i equal to j, which is a
                // segment of zero length.
                bool expected = literal.HasPointsNearbySegment(points, Segment(points[i], points[j]));
                ASSERT_EQ(scratch.HasPointNear(i, j), expected) << "trial " << trial << " edge " << i << "-" << j;
                (expected ? blocked : open) += 1;
            }
    }
    // Both answers must turn up, or a test that always said the same thing could pass.
    EXPECT_GT(blocked, 0);
    EXPECT_GT(open, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, LongestPathScratchPointTest,
    testing::Values(PointSetCase{PointSetKind::Scattered, 0.7f}, PointSetCase{PointSetKind::JitteredGrid, 0.7f},
                    PointSetCase{PointSetKind::OnLines, 0.7f}, PointSetCase{PointSetKind::Copies, 0.7f},
                    PointSetCase{PointSetKind::Raised, 0.7f}, PointSetCase{PointSetKind::NotFinite, 0.7f},
                    PointSetCase{PointSetKind::Scattered, 2.5f}, PointSetCase{PointSetKind::OnLines, 0.0f}),
    [](const testing::TestParamInfo<PointSetCase>& info) {
        // The index keeps the names unique, since Scattered and OnLines each appear with two
        // thresholds.
        return std::string(PointGeneratorTesting::Name(info.param.kind)) + "_" + std::to_string(info.index);
    });

}  // namespace
