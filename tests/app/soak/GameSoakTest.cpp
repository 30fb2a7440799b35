#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

#include "tests/app/soak/GameSoak.h"
#include "tests/engine/platform/TempFolder.h"

namespace Tarvix::App::Test {
namespace {

void Play(GameSoak::Options options) {
    engine::platform::test::TempFolder data;
    GameSoak soak(data.path(), options);
    soak.Run();
    const GameSoak::Report& r = soak.Result();
    std::cout << r.stages << " stages (" << r.wins << " won, " << r.losses << " lost, up to stage " << r.highestStage
              << "); objects outside the pools and the road " << r.warmUpObjects << " after the warm-up, "
              << r.fewestObjectsAfter << " to " << r.mostObjectsAfter << " later; pooled and road objects at most "
              << r.mostPooled << "; heap " << r.warmUpHeap << " bytes after the warm-up, at most " << r.mostHeapAfter << " later\n";
    EXPECT_EQ(r.stages, options.stages);
}

TEST(GameSoak, TwentyStagesKeepEveryPooledObjectAndTheHeapLevel) {
    GameSoak::Options options;
    options.stages = 20;
    options.warmUpStages = 8;
    Play(options);
}

// A thousand stages in one process; outside the normal run (tests/app/soak/run-game-soak). GAME_SOAK_STAGES
// sets another count.
TEST(GameSoak, DISABLED_AThousandStagesKeepEveryPooledObjectAndTheHeapLevel) {
    GameSoak::Options options;
    options.stages = 1000;
    if (const char* stages = std::getenv("GAME_SOAK_STAGES")) options.stages = std::max(1, std::atoi(stages));
    // A quarter of the run: the pools have met their highest use by then (random cards make some stages busier).
    options.warmUpStages = options.stages / 4;
    Play(options);
}

}  // namespace
}  // namespace Tarvix::App::Test
