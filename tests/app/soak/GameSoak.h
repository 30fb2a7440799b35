#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "app/game/HeadlessGame.h"
#include "engine/core/LogCapture.h"

namespace Tarvix::App::Test {

// Many stages of the whole headless game in one process, played by the autoplayer. After every stage the game is
// let rest in the menu (effects land, texts fade) and checked: every pooled object (effects, bursts, projectiles,
// floating texts, bars, voices) is back in its pool exactly once and none is left on the field, the serpent is
// gone, and once the warm-up stages are played the live objects and the heap stay within what the warm-up
// reached. Nothing is logged as an error the whole run.
class GameSoak {
public:
    struct Options {
        int stages = 20;
        int warmUpStages = 8;
        // Without upgrades the player's strength stays that of its cards, so the stages settle into a steady state
        // (wins up to the stage the cards can carry, then losses replaying it): bought upgrades would keep raising
        // how many effects are out at once, and with it the pools' highest use.
        UpgradePolicy upgrades = UpgradePolicy::None;
        CardPolicy cards = CardPolicy::Random;
        // Heap in use beyond the warm-up's highest that counts as growth.
        std::int64_t heapSlackBytes = 512 << 10;
        // Live objects beyond the warm-up's highest that count as growth (a pool meeting a new high).
        std::size_t objectSlack = 40;
    };
    struct Report {
        int stages = 0;
        int wins = 0;
        int losses = 0;
        int highestStage = 0;
        std::size_t warmUpObjects = 0;
        std::size_t mostObjectsAfter = 0;
        std::int64_t warmUpHeap = 0;
        std::int64_t mostHeapAfter = 0;
    };

    GameSoak(const std::filesystem::path& dataFolder, const Options& options);
    GameSoak(const GameSoak&) = delete;
    GameSoak& operator=(const GameSoak&) = delete;

    // Plays the stages; checks fail the running test.
    void Run();
    const Report& Result() const { return report; }

    // Heap bytes in use now (the sanitizer's count under the sanitizers).
    static std::int64_t HeapInUse();

private:
    void Rest();
    void CheckPools(const std::string& where);
    std::size_t LiveObjects();

    Options options;
    Report report;
    engine::core::LogCapture log;
    std::unique_ptr<HeadlessGame> game;
};

}  // namespace Tarvix::App::Test
