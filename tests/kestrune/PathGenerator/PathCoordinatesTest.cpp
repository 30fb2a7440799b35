/*
 * Checks that PathCoordinates::Generate obtains its spawner from the given factory, hands it the
 * seed and waypoint count, and returns the route together with the configuration used. The
 * fixture's factory records its arguments and supplies a FakeSpawner with fixed points that draws
 * five random numbers. Because Random is one shared sequence, the tests can reseed it, skip those
 * five draws and predict which start and end were chosen. Route validity is tested separately and
 * depends on the number of points.
 */
#include "kestrune/PathGenerator/Model/PathCoordinates.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Random.h"
#include "tests/kestrune/PointGenerator/FakeSpawner.h"

using engine::core::Random;
using engine::math::Vector3;
using Kestrune::PathGenerator::Model::PathCoordinates;
using PointGeneratorTesting::FakeSpawner;

namespace {

class PathCoordinatesGeneration : public testing::Test {
protected:
    PathCoordinates::SpawnerFactory Factory(std::vector<Vector3> points) {
        // Captures the fixture by pointer, so the factory must not outlive the test. Each call
        // overwrites the recorded values and the spawner, which leaves the latest generation to be
        // inspected.
        return [this, points](float padding, const Vector3& minBounds, const Vector3& maxBounds) {
            givenPadding = padding;
            givenMin = minBounds;
            givenMax = maxBounds;
            spawner = std::make_shared<FakeSpawner>(points, 5);
            return spawner;
        };
    }

    // A triangle: the route between two corners passes the third.
    std::vector<Vector3> triangle{{1, 0, 1}, {3, 0, 1}, {2, 0, 3}};
    std::shared_ptr<FakeSpawner> spawner;
    float givenPadding = 0.0f;
    Vector3 givenMin, givenMax;
};

TEST_F(PathCoordinatesGeneration, BuildsTheSpawnerFromTheConfigurationAndAsksForTheWaypoints) {
    const Vector3 min{-2, 0, -3}, max{2, 0, 3};
    PathCoordinates::Result result = PathCoordinates::Generate(8, min, max, Factory(triangle), 11, 2.5f);
    EXPECT_EQ(givenPadding, 2.5f);
    EXPECT_TRUE(givenMin.ExactlyEquals(min));
    EXPECT_TRUE(givenMax.ExactlyEquals(max));
    EXPECT_EQ(spawner->askedFor, std::vector<int>{11});
    EXPECT_EQ(spawner->spawnSeeds, std::vector<int>{8});
    EXPECT_EQ(result.config.Padding, 2.5f);
    EXPECT_TRUE(result.config.MinBounds.ExactlyEquals(min));
    EXPECT_TRUE(result.config.MaxBounds.ExactlyEquals(max));

    // Leaving out the last two arguments selects the defaults, 14 waypoints and a padding of 4.
    PathCoordinates::Generate(8, min, max, Factory(triangle));
    EXPECT_EQ(givenPadding, 4.0f);
    EXPECT_EQ(spawner->askedFor, std::vector<int>{14});
}

TEST_F(PathCoordinatesGeneration, RouteRunsFromTheChosenStartToTheChosenEnd) {
    for (int seed = 1; seed <= 20; ++seed) {
        PathCoordinates::Result result = PathCoordinates::Generate(seed, {0, 0, 0}, {4, 0, 4}, Factory(triangle));
        Random::init(seed);
        // Skips the spawner's five draws; the sixth picks the start and the seventh the end, so
        // swapping the next two lines would break the prediction.
        for (int i = 0; i < 5; ++i) Random::next();
        Vector3 start = triangle[static_cast<std::size_t>(Random::range(0, 3))];
        Vector3 end = triangle[static_cast<std::size_t>(Random::range(0, 3))];
        EXPECT_TRUE(result.config.StartPoint.ExactlyEquals(start)) << seed;
        EXPECT_TRUE(result.config.EndPoint.ExactlyEquals(end)) << seed;
        // Both draws choose from the same three corners and may coincide, which gives a route of
        // one point. Otherwise the remaining corner lies between them, making three.
        if (start.ExactlyEquals(end)) {
            EXPECT_EQ(result.route.size(), 1u) << seed;
        } else {
            ASSERT_EQ(result.route.size(), 3u) << seed;
            EXPECT_TRUE(result.route.front().ExactlyEquals(start)) << seed;
            EXPECT_TRUE(result.route.back().ExactlyEquals(end)) << seed;
        }
    }
}

TEST_F(PathCoordinatesGeneration, LeavesTheGeneratorWhereTheGenerationLeftIt) {
    PathCoordinates::Generate(31, {0, 0, 0}, {4, 0, 4}, Factory(triangle));
    // The state must be saved before init overwrites it. Expected are five spawner draws plus one
    // each for start and end.
    Random::State after = Random::state();
    Random::init(31);
    for (int i = 0; i < 5 + 2; ++i) Random::next();
    EXPECT_EQ(after, Random::state());
}

TEST_F(PathCoordinatesGeneration, NoSpawnerFails) {
    EXPECT_THROW(PathCoordinates::Generate(1, {0, 0, 0}, {4, 0, 4}, nullptr), std::runtime_error);
    // A factory that yields a null spawner must fail just like a null factory.
    auto none = [](float, const Vector3&, const Vector3&) { return std::shared_ptr<FakeSpawner>(); };
    EXPECT_THROW(PathCoordinates::Generate(1, {0, 0, 0}, {4, 0, 4}, none), std::runtime_error);
}

TEST(PathCoordinatesValidity, AtLeastTheLeastAcceptableNumberOfPoints) {
    std::vector<Vector3> route(10);
    EXPECT_TRUE(PathCoordinates::IsValid(route));
    // The default minimum is 10, so nine points fail until the caller lowers the limit to 9.
    route.pop_back();
    EXPECT_FALSE(PathCoordinates::IsValid(route));
    EXPECT_TRUE(PathCoordinates::IsValid(route, 9));
    EXPECT_FALSE(PathCoordinates::IsValid({}));
    EXPECT_TRUE(PathCoordinates::IsValid({}, 0));
}

}  // namespace
