/*
 * Checks PoissonDiskSampling by replaying its random draws and by testing the spacing of its
 * results. Spawn seeds the shared generator, draws a first point in the rectangle, and adds points
 * until the count is reached or no active point is left. Tests that predict a position must
 * therefore seed alike and draw in the same order.
 */
#include "kestrune/PointGenerator/Spawner/PoissonDiskSampling.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Random.h"

using engine::core::Random;
using engine::math::Vector3;
using Kestrune::PointGenerator::Spawner::PoissonDiskSampling;

namespace {

TEST(PoissonDiskSampling, PointAroundDrawsTheRadiusThenTheAngle) {
    PoissonDiskSampling spawner(1.0f, {-10, 0, -10}, {10, 0, 10});
    Random::init(5);
    Vector3 point = spawner.GenerateRandomPointAround({2, 7, 3}, 1.5f);
    Random::init(5);
    float radius = Random::range(1.5f, 3.0f);
    // The upper limit is a full turn in radians.
    float angle = Random::range(0.0f, 6.2831855f);
    EXPECT_FLOAT_EQ(point.x, 2.0f + radius * std::cos(angle));
    EXPECT_FLOAT_EQ(point.z, 3.0f + radius * std::sin(angle));
    EXPECT_EQ(point.y, 0.0f);
    // The centre's height of 7 is dropped, so the distance is measured from its place on the
    // ground.
    float distance = Vector3::Distance(point, {2, 0, 3});
    // The slack covers rounding in the sine, cosine and root.
    EXPECT_GE(distance, 1.5f - 1e-5f);
    EXPECT_LE(distance, 3.0f + 1e-5f);
}

TEST(PoissonDiskSampling, FirstPointIsDrawnXThenZ) {
    PoissonDiskSampling spawner(1.0f, {-3, 0, 0}, {3, 0, 10});
    std::vector<Vector3> points = spawner.Spawn(17, 0);
    Random::init(17);
    float x = Random::range(-3.0f, 3.0f);
    float z = Random::range(0.0f, 10.0f);
    ASSERT_EQ(points.size(), 1u);  // asked for none, still the first point
    EXPECT_TRUE(points[0].ExactlyEquals({x, 0, z}));
}

TEST(PoissonDiskSampling, FillsTheRectangleWithSpacedPoints) {
    PoissonDiskSampling spawner(1.0f, {-4, 0, -4}, {4, 0, 4});
    std::vector<Vector3> points = spawner.Spawn(2, 30);
    ASSERT_EQ(points.size(), 30u);
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_TRUE(spawner.IsWithinBounds(points[i]));
        // With j below i, each pair is tested once.
        for (std::size_t j = 0; j < i; ++j) EXPECT_GE(Vector3::Distance(points[i], points[j]), 1.0f);
    }
    // The same spawner is used again, so this also shows that points of the first run do not
    // affect the second.
    std::vector<Vector3> again = spawner.Spawn(2, 30);
    for (std::size_t i = 0; i < points.size(); ++i) EXPECT_TRUE(again[i].ExactlyEquals(points[i]));
}

TEST(PoissonDiskSampling, StopsWhenNoActivePointIsLeft) {
    // Room for only a few points two units apart in a 3 by 3 square.
    PoissonDiskSampling spawner(2.0f, {0, 0, 0}, {3, 0, 3});
    // A count this high cannot be what ends the loop in such a small square.
    std::vector<Vector3> points = spawner.Spawn(4, 100);
    EXPECT_GE(points.size(), 1u);
    EXPECT_LE(points.size(), 4u);
}

}  // namespace
