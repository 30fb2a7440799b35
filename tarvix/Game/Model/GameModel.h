#pragma once

#include <memory>

#include "kestrune/Utilities/IJsonRecord.h"

namespace Tarvix::Game::Model {

// The current stage and the seed of its road and serpent, saved inside the player record as
// {"Stage": int, "Seed": int}. Nothing here raises the record's change notification: callers assign the model to
// the record again to have the change saved.
class GameModel : public Kestrune::Utilities::IJsonRecord {
public:
    static constexpr int DEFAULT_STAGE = 1;
    static constexpr int DEFAULT_SEED = 1678;

    GameModel() = default;
    GameModel(int stage, int seed) : stage(stage), seed(seed) {}

    int Stage() const { return stage; }
    int Seed() const { return seed; }

    // Stage 1, seed 1678.
    void ResetGameProgress();
    // stage += value, then GenerateNewSeed().
    void NextLevel(int value);
    void IncreaseStage(int value);
    // A seed drawn from the shared generator in [1, 2147483647), which is then seeded with it.
    void GenerateNewSeed();

    const Kestrune::Utilities::JsonContract& Contract() const override;
    std::unique_ptr<Kestrune::Utilities::IJsonRecord> CreateEmpty() const override {
        return std::make_unique<GameModel>();
    }

private:
    int stage = DEFAULT_STAGE;
    int seed = DEFAULT_SEED;
};

}  // namespace Tarvix::Game::Model
