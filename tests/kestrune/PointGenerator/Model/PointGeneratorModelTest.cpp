/*
 * Checks how PointGeneratorModel turns a seed into a route: it seeds Random, lets the spawner
 * produce points, settles start and end, and passes everything to an optional sorter. A start or
 * end already in the configuration is added to the points, while an unset one is drawn from them
 * and written back to the shared configuration. The tests replay the random sequence to predict
 * those draws, so the number and order of draws are part of the contract. The builder tests cover
 * the default spawner and the replacing of parts.
 */
#include "kestrune/PointGenerator/Model/PointGeneratorModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/core/Random.h"
#include "kestrune/PointGenerator/Model/PointGeneratorBuilder.h"
#include "kestrune/PointGenerator/Spawner/PoissonDiskSampling.h"
#include "tests/kestrune/PointGenerator/FakeSpawner.h"

using engine::core::Random;
using engine::math::Vector3;
using Kestrune::PointGenerator::Interface::ISorter;
using Kestrune::PointGenerator::Model::PointGeneratorBuilder;
using Kestrune::PointGenerator::Model::PointGeneratorConfig;
using Kestrune::PointGenerator::Model::PointGeneratorModel;
using PointGeneratorTesting::FakeSpawner;

namespace {

// Counts from 1 because a point at the origin would look like an unset start or end.
std::vector<Vector3> Row(int count) {
    std::vector<Vector3> points;
    for (int i = 1; i <= count; ++i) points.push_back({static_cast<float>(i), 0, 0});
    return points;
}

// Returns the points reversed and remembers what it was given.
class RecordingSorter : public ISorter {
public:
    // The reversed order lets a test tell the sorter's output from the spawner's.
    std::vector<Vector3> ReorderPoints(const std::vector<Vector3>& points, const Vector3& startPoint,
                                       const Vector3& endPoint) override {
        given = points;
        start = startPoint;
        end = endPoint;
        return {points.rbegin(), points.rend()};
    }
    std::vector<Vector3> given;
    Vector3 start, end;
};

class PointGeneration : public testing::Test {
protected:
    // Shared with the model, so a test can preset start and end here and read the chosen ones back
    // afterwards.
    std::shared_ptr<PointGeneratorConfig> config = std::make_shared<PointGeneratorConfig>();
    std::shared_ptr<FakeSpawner> spawner = std::make_shared<FakeSpawner>(Row(14), 3);
    std::shared_ptr<RecordingSorter> sorter = std::make_shared<RecordingSorter>();
};

// Compares the whole message. An exception of another type is not caught here and fails the test
// through the framework.
void ExpectFailure(PointGeneratorModel& model, const char* message) {
    try {
        model.GeneratePath(1, 5);
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), message);
    }
}

TEST_F(PointGeneration, MissingConfigurationIsReportedBeforeMissingSpawner) {
    PointGeneratorModel bare(nullptr, nullptr, nullptr);
    ExpectFailure(bare, "Config needs to be set. Use SetConfig to set it.");
    // Once a configuration is present, the missing spawner is the next thing to be reported.
    PointGeneratorModel noSpawner(nullptr, sorter, config);
    ExpectFailure(noSpawner, "Spawner needs to be set. Use SetSpawner to set it.");
}

TEST_F(PointGeneration, StartAndEndAreTheTwoDrawsAfterTheSpawnersOwn) {
    PointGeneratorModel model(spawner, sorter, config);
    std::vector<Vector3> route = model.GeneratePath(42, 14);

    Random::init(42);
    // The state the spawner saw equals a fresh seed of 42, so the model seeds first and draws
    // nothing before spawning.
    EXPECT_EQ(spawner->stateAtSpawn, Random::state());
    // After the spawner's three draws, the fourth picks the start and the fifth the end, each as
    // an index into the 14 points.
    for (int i = 0; i < spawner->draws; ++i) Random::next();
    Vector3 start = spawner->points[static_cast<std::size_t>(Random::range(0, 14))];
    Vector3 end = spawner->points[static_cast<std::size_t>(Random::range(0, 14))];

    EXPECT_TRUE(config->StartPoint.ExactlyEquals(start));
    EXPECT_TRUE(config->EndPoint.ExactlyEquals(end));
    EXPECT_TRUE(sorter->start.ExactlyEquals(start));
    EXPECT_TRUE(sorter->end.ExactlyEquals(end));
    EXPECT_EQ(spawner->spawnSeeds, std::vector<int>{42});
    EXPECT_EQ(spawner->askedFor, std::vector<int>{14});
    // A drawn start or end is already one of the spawned points, so it must not be added a second
    // time.
    EXPECT_TRUE(spawner->added.empty());
    ASSERT_EQ(route.size(), 14u);
    // The first point of the route is the last one spawned, which shows that the sorter's result
    // is what comes back.
    EXPECT_TRUE(route.front().ExactlyEquals(spawner->points.back()));
}

TEST_F(PointGeneration, LeavesTheGeneratorAfterTheChoiceOfStartAndEnd) {
    PointGeneratorModel model(spawner, sorter, config);
    model.GeneratePath(42, 14);
    // Saved before reseeding, which would overwrite it. The expected position is 3 + 2 = 5 draws
    // after the seed.
    Random::State after = Random::state();
    Random::init(42);
    for (int i = 0; i < spawner->draws + 2; ++i) Random::next();
    EXPECT_EQ(after, Random::state());
}

TEST_F(PointGeneration, SameSeedSamePair) {
    PointGeneratorModel model(spawner, sorter, config);
    model.GeneratePath(7, 14);
    // A copy by value, since the model holds the same object and the next line resets it. Without
    // that reset the second call would take the stored start and end as given and draw nothing.
    PointGeneratorConfig first = *config;
    *config = PointGeneratorConfig{};
    // Moves Random elsewhere to show that the result depends on the seed passed in, not on the
    // state left behind.
    Random::init(999);
    model.GeneratePath(7, 14);
    EXPECT_TRUE(config->StartPoint.ExactlyEquals(first.StartPoint));
    EXPECT_TRUE(config->EndPoint.ExactlyEquals(first.EndPoint));
}

TEST_F(PointGeneration, AGivenStartComesFirstAndOnlyTheEndIsDrawn) {
    const Vector3 start{-5, 0, 2};
    config->StartPoint = start;
    PointGeneratorModel model(spawner, sorter, config);
    model.GeneratePath(9, 14);

    ASSERT_EQ(spawner->added.size(), 1u);
    EXPECT_TRUE(spawner->added[0].ExactlyEquals(start));
    // The given start is put before the 14 spawned points, making 15.
    ASSERT_EQ(sorter->given.size(), 15u);
    EXPECT_TRUE(sorter->given[0].ExactlyEquals(start));
    EXPECT_TRUE(config->StartPoint.ExactlyEquals(start));

    Random::init(9);
    for (int i = 0; i < spawner->draws; ++i) Random::next();
    // A single draw over all 15 points, the given start included, so the end may fall on the
    // start.
    EXPECT_TRUE(config->EndPoint.ExactlyEquals(sorter->given[static_cast<std::size_t>(Random::range(0, 15))]));
}

TEST_F(PointGeneration, FixedStartAndEndComeFirstAndNothingIsDrawn) {
    config->StartPoint = {-5, 0, 2};
    config->EndPoint = {5, 0, 2};
    PointGeneratorModel model(spawner, sorter, config);
    model.GeneratePath(9, 14);
    ASSERT_EQ(spawner->added.size(), 2u);
    // The spawner is told of the start first and the end second.
    EXPECT_TRUE(spawner->added[1].ExactlyEquals({5, 0, 2}));
    Random::State after = Random::state();
    Random::init(9);
    for (int i = 0; i < spawner->draws; ++i) Random::next();
    // The state is just the seed plus the spawner's own three draws, so the model added none.
    EXPECT_EQ(after, Random::state());
}

TEST_F(PointGeneration, WithoutASorterThePointsComeInSpawnOrderAndAreReplacedByTheNextCall) {
    PointGeneratorModel model(spawner, nullptr, config);
    std::vector<Vector3> first = model.GeneratePath(1, 14);
    ASSERT_EQ(first.size(), 14u);
    EXPECT_TRUE(first[0].ExactlyEquals(spawner->points[0]));

    // The configuration keeps the start and end chosen by the first call: they now come first.
    PointGeneratorConfig chosen = *config;
    spawner->points = Row(3);
    std::vector<Vector3> second = model.GeneratePath(2, 3);
    // The two kept points and the three new ones make five; the 14 from the first call are gone.
    ASSERT_EQ(model.Points().size(), 5u);
    EXPECT_TRUE(model.Points()[0].ExactlyEquals(chosen.StartPoint));
    EXPECT_TRUE(model.Points()[1].ExactlyEquals(chosen.EndPoint));
    EXPECT_TRUE(model.Points()[2].ExactlyEquals(spawner->points[0]));
    EXPECT_EQ(second.size(), 5u);
}

TEST_F(PointGeneration, AnEmptySpawnLeavesStartAndEndAtZero) {
    // With no points to choose from, both picks yield zero, which is also the value that means
    // unset.
    spawner->points.clear();
    PointGeneratorModel model(spawner, nullptr, config);
    EXPECT_TRUE(model.GeneratePath(1, 14).empty());
    EXPECT_TRUE(config->StartPoint.ExactlyEquals(Vector3::zero()));
    EXPECT_TRUE(config->EndPoint.ExactlyEquals(Vector3::zero()));
}

TEST(PointGeneratorHelpers, UnsetMeansApproximatelyZero) {
    EXPECT_FALSE(PointGeneratorModel::IsInitialized({0, 0, 0}));
    // The tolerance lies between 0.000001 and 0.0001, so rounding noise does not count as a chosen
    // point.
    EXPECT_FALSE(PointGeneratorModel::IsInitialized({0.000001f, 0, 0}));
    EXPECT_TRUE(PointGeneratorModel::IsInitialized({0.0001f, 0, 0}));
}

TEST(PointGeneratorHelpers, RandomPointOfAnEmptyListIsZeroAndDrawsNothing) {
    Random::init(4);
    Random::State before = Random::state();
    EXPECT_TRUE(PointGeneratorModel::GetRandomPoint({}).ExactlyEquals(Vector3::zero()));
    EXPECT_EQ(Random::state(), before);
    std::vector<Vector3> points = Row(5);
    Vector3 picked = PointGeneratorModel::GetRandomPoint(points);
    // Rewinds to the state before the pick so that the same draw can be repeated. This works
    // because the call with the empty list consumed nothing.
    Random::setState(before);
    EXPECT_TRUE(picked.ExactlyEquals(points[static_cast<std::size_t>(Random::range(0, 5))]));
}

TEST(PointGeneratorBuilding, WithoutASpawnerTheDefaultIsPoissonDiskSamplingOverTheConfiguration) {
    auto config = std::make_shared<PointGeneratorConfig>();
    config->Padding = 1.5f;
    config->MinBounds = {-4, 0, -4};
    config->MaxBounds = {4, 0, 4};
    PointGeneratorBuilder builder;
    std::vector<Vector3> generated = builder.WithConfig(config).Build().GeneratePath(11, 8);

    // Same padding, bounds, seed and count as above. With no sorter, and start and end drawn from
    // the points themselves, the generated list must match the raw spawn in order.
    Kestrune::PointGenerator::Spawner::PoissonDiskSampling reference(1.5f, {-4, 0, -4}, {4, 0, 4});
    std::vector<Vector3> expected = reference.Spawn(11, 8);
    ASSERT_EQ(generated.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_TRUE(generated[i].ExactlyEquals(expected[i])) << i;
}

TEST(PointGeneratorBuilding, TheLastGivenPartsAreUsed) {
    auto config = std::make_shared<PointGeneratorConfig>();
    auto first = std::make_shared<FakeSpawner>(Row(2));
    auto second = std::make_shared<FakeSpawner>(Row(4));
    auto sorter = std::make_shared<RecordingSorter>();
    PointGeneratorBuilder builder;
    PointGeneratorModel model =
        builder.WithSpawner(first).WithSorter(nullptr).WithConfig(config).WithSpawner(second).WithSorter(sorter).Build();
    EXPECT_EQ(model.GeneratePath(1, 4).size(), 4u);
    // The replaced spawner must never have been called.
    EXPECT_TRUE(first->spawnSeeds.empty());
    EXPECT_EQ(sorter->given.size(), 4u);
    // Compares pointers: the model keeps the caller's object, not a copy of it.
    EXPECT_EQ(model.Config(), config);
}

TEST(PointGeneratorBuilding, TheDefaultSpawnerNeedsAConfiguration) {
    PointGeneratorBuilder builder;
    // The default spawner takes its padding and bounds from the configuration, so building has to
    // fail without one.
    EXPECT_THROW(builder.Build(), std::runtime_error);
    // With a spawner, a missing configuration shows only when generating.
    PointGeneratorModel model = builder.WithSpawner(std::make_shared<FakeSpawner>(Row(2))).Build();
    ExpectFailure(model, "Config needs to be set. Use SetConfig to set it.");
}

}  // namespace
