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
// gone, and once the warm-up stages are played the live objects stay what they were (the pools' idle objects and
// the road's waypoints and props aside: a pool keeps what its busiest moment made, a road has its own number of
// points and props) and the heap within what the warm-up reached. Nothing is logged as an error the whole run.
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
        // Heap in use beyond the warm-up's highest that counts as growth. The stores' SQLite page caches fill up to
        // their bound over a long run (a few tens of kilobytes in a thousand stages).
        std::int64_t heapSlackBytes = 512 << 10;
    };
    struct Report {
        int stages = 0;
        int wins = 0;
        int losses = 0;
        int highestStage = 0;
        // Objects outside the pools and the road.
        std::size_t warmUpObjects = 0;
        std::size_t mostObjectsAfter = 0;
        std::size_t fewestObjectsAfter = 0;
        // The pools' objects, idle at rest.
        std::size_t mostPooled = 0;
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
    // Every object of the world, and those of them in the pools or on the road (waypoints and props).
    std::size_t LiveObjects();
    std::size_t PooledAndRoadObjects();

    Options options;
    Report report;
    engine::core::LogCapture log;
    std::unique_ptr<HeadlessGame> game;
};

}  // namespace Tarvix::App::Test
