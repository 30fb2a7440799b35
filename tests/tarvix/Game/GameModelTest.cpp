/*
 * Checks the starting stage and seed, the reset to them, and the random draw that NextLevel makes
 * for a new seed.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "tarvix/Game/Model/GameModel.h"

using Tarvix::Game::Model::GameModel;

TEST(GameModelTest, StartsAtStageOneSeed1678AndResetsThere) {
    GameModel model;
    EXPECT_EQ(model.Stage(), 1);
    EXPECT_EQ(model.Seed(), 1678);
    GameModel saved(7, 99);
    saved.IncreaseStage(2);
    EXPECT_EQ(saved.Stage(), 9);
    saved.ResetGameProgress();
    EXPECT_EQ(saved.Stage(), 1);
    EXPECT_EQ(saved.Seed(), 1678);
}

TEST(GameModelTest, NextLevelDrawsASeedFromTheSharedGeneratorAndSeedsItWithIt) {
    engine::core::Random::init(12345);
    // The generator's state is put back after the expected draw, so NextLevel makes the very same
    // draw.
    engine::core::Random::State before = engine::core::Random::state();
    std::int32_t expected = engine::core::Random::range(1, 2147483647);
    engine::core::Random::setState(before);
    GameModel model;
    model.NextLevel(1);
    EXPECT_EQ(model.Stage(), 2);
    EXPECT_EQ(model.Seed(), expected);
    EXPECT_GE(model.Seed(), 1);
    engine::core::Random::State after = engine::core::Random::state();
    // Seeding with the drawn value must reproduce the state NextLevel left behind.
    engine::core::Random::init(expected);
    EXPECT_EQ(engine::core::Random::state(), after);
}
