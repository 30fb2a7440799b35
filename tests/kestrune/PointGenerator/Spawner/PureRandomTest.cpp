/*
 * Checks PureRandom, which draws positions in a rectangle and keeps those far enough from the
 * points already placed, and the bounds and distance rules it shares through its base. Spawn seeds
 * the generator and starts from an empty list. It stops with a warning at the first point it
 * cannot place, and throws if it has none at all.
 */
#include "kestrune/PointGenerator/Spawner/PureRandom.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/LogCapture.h"
#include "engine/core/Random.h"

using engine::core::LogCapture;
using engine::core::LogLevel;
using engine::core::Random;
using engine::math::Vector3;
using Kestrune::PointGenerator::Spawner::PureRandom;

namespace {

TEST(PureRandom, DrawsXBeforeZ) {
    PureRandom spawner(0.1f, {-2, 0, 10}, {2, 0, 20});
    Random::init(3);
    Vector3 position = spawner.GetRandomPosition();
    Random::init(3);
    float x = Random::range(-2.0f, 2.0f);
    float z = Random::range(10.0f, 20.0f);
    EXPECT_TRUE(position.ExactlyEquals({x, 0, z}));
}

TEST(PureRandom, PlacesPointsApartWithinTheRectangle) {
    PureRandom spawner(1.0f, {-5, 0, -5}, {5, 0, 5});
    spawner.AddPoint({100, 0, 100});  // dropped by Spawn
    std::vector<Vector3> points = spawner.Spawn(8, 12);
    ASSERT_EQ(points.size(), 12u);
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_TRUE(spawner.IsWithinBounds(points[i]));
        EXPECT_EQ(points[i].y, 0.0f);
        for (std::size_t j = 0; j < i; ++j) EXPECT_GE(Vector3::Distance(points[i], points[j]), 1.0f);
    }
    // Still 12 and not 24: each call starts afresh.
    EXPECT_EQ(spawner.Spawn(8, 12).size(), 12u);
}

TEST(PureRandom, StopsAtTheFirstPointThatCannotBePlaced) {
    // Wider than the rectangle's diagonal: only the first point fits.
    PureRandom spawner(50.0f, {0, 0, 0}, {3, 0, 4});
    // Has to exist before Spawn runs in order to catch its warning.
    LogCapture log;
    std::vector<Vector3> points = spawner.Spawn(21, 4);
    EXPECT_EQ(points.size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Could not find a valid position for waypoint 1"));
    // Points 2 and 3 are not tried after point 1 fails, so there is one warning and not three.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);

    // One position for the first point, then 51 tested and one more drawn and dropped: 2 + 104 draws.
    Random::State after = Random::state();
    Random::init(21);
    // Each position takes two draws, so 52 positions after the first make 104. Counting them fixes
    // the number of attempts, on which later users of the shared generator depend.
    for (int i = 0; i < 2 + 104; ++i) Random::next();
    EXPECT_EQ(after, Random::state());
}

TEST(PureRandom, TheOriginIsAFailedPlacementAndNoPointAtAllFails) {
    // Both corners are the origin, so every position drawn is the origin.
    PureRandom spawner(1.0f, {0, 0, 0}, {0, 0, 0});
    LogCapture log;
    try {
        spawner.Spawn(1, 3);
        // Reached only if Spawn returns normally.
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Could not find any valid position for points.");
    }
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Could not find a valid position for waypoint 0"));
}

TEST(SpawnerBase, BoundsIncludeTheirEdgesAndIgnoreHeight) {
    PureRandom spawner(1.0f, {-1, 0, -2}, {1, 0, 2});
    // A corner, with a height far outside: both limits count as inside and y plays no part.
    EXPECT_TRUE(spawner.IsWithinBounds({-1, 50, 2}));
    EXPECT_TRUE(spawner.IsWithinBounds({1, -50, -2}));
    EXPECT_FALSE(spawner.IsWithinBounds({1.0001f, 0, 0}));
    EXPECT_FALSE(spawner.IsWithinBounds({0, 0, -2.0001f}));
}

TEST(SpawnerBase, CloseMeansStrictlyNearerThanPaddingInThreeDimensions) {
    PureRandom spawner(1.0f, {0, 0, 0}, {1, 0, 1});
    EXPECT_TRUE(spawner.IsCloseToWaypoint({0, 0, 0}, {0, 0.5f, 0}));
    // Exactly one padding apart is far enough, which is why the spacing tests accept a distance
    // equal to the padding.
    EXPECT_FALSE(spawner.IsCloseToWaypoint({0, 0, 0}, {0, 1, 0}));
    spawner.AddPoint({0, 0, 0});
    EXPECT_FALSE(spawner.IsSufficientlyFarFromOthers({0.5f, 0, 0}));
    EXPECT_TRUE(spawner.IsSufficientlyFarFromOthers({1, 0, 0}));
}

}  // namespace
