/*
 * Changes the stage and seed, and maps both to JSON through one shared contract.
 */
#include "tarvix/Game/Model/GameModel.h"

#include "engine/core/Random.h"
#include "kestrune/Utilities/JsonContract.h"

namespace Tarvix::Game::Model {

void GameModel::ResetGameProgress() {
    stage = DEFAULT_STAGE;
    seed = DEFAULT_SEED;
}

void GameModel::NextLevel(int value) {
    stage += value;
    GenerateNewSeed();
}

// Unlike NextLevel, this keeps the seed.
void GameModel::IncreaseStage(int value) { stage += value; }

void GameModel::GenerateNewSeed() {
    seed = engine::core::Random::range(1, 2147483647);
    // Later draws from the shared generator now follow from this seed, so the same seed repeats
    // them.
    engine::core::Random::init(seed);
}

const Kestrune::Utilities::JsonContract& GameModel::Contract() const {
    // Built on the first call and shared by every GameModel.
    static const Kestrune::Utilities::JsonContract contract =
        Kestrune::Utilities::JsonContractBuilder<GameModel>()
            .Int("Stage", &GameModel::Stage, [](GameModel& m, int v) { m.stage = v; })
            .Int("Seed", &GameModel::Seed, [](GameModel& m, int v) { m.seed = v; })
            .Build();
    return contract;
}

}  // namespace Tarvix::Game::Model
