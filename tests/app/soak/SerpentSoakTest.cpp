#include <gtest/gtest.h>

#include <string>

#include "tests/app/soak/SerpentSoak.h"

namespace Tarvix::App::Test {
namespace {

// Early stages hold base segments mostly; from stage 5 on every defence is in the serpent. Slow serpents
// are mostly killed, fast ones often reach the end first.
const SoakCase CASES[] = {
    {1, 11, 2200, 3.0f}, {1, 2024, 2200, 8.0f}, {1, 90210, 2200, 5.0f},
    {3, 7, 2200, 4.0f},  {3, 4242, 2200, 9.0f}, {3, 31337, 2200, 2.0f},
    {5, 5, 2200, 6.0f},  {5, 1234, 2200, 3.0f}, {5, 65537, 2200, 10.0f},
    {8, 8, 2200, 5.0f},  {8, 777, 2200, 7.0f},  {8, 424242, 2200, 3.0f},
};

class SerpentSoakTest : public testing::TestWithParam<SoakCase> {};

TEST_P(SerpentSoakTest, RandomHitsClearsAndRespawnsKeepEveryPieceAccountedFor) {
    SerpentSoak soak(GetParam());
    soak.Run();
    const SerpentSoak::Coverage& covered = soak.Covered();
    RecordProperty("spawns", covered.spawns);
    RecordProperty("wins", covered.wins);
    RecordProperty("losses", covered.losses);
    RecordProperty("segmentsDestroyed", covered.segmentsDestroyed);
    RecordProperty("clearedMidStage", covered.clearedMidStage);
    RecordProperty("clearedInsideEvents", covered.clearedInsideEvents);
    RecordProperty("mostTextsOnScreen", covered.mostTextsOnScreen);
    RecordProperty("mostBarsOnScreen", covered.mostBarsOnScreen);
    // The run has to reach the paths it is meant to shake.
    EXPECT_GE(covered.spawns, 2);
    EXPECT_GT(covered.segmentsDestroyed, 0);
}

INSTANTIATE_TEST_SUITE_P(StagesAndSeeds, SerpentSoakTest, testing::ValuesIn(CASES),
                         [](const testing::TestParamInfo<SoakCase>& info) {
                             return "Stage" + std::to_string(info.param.stage) + "Seed" + std::to_string(info.param.seed);
                         });

}  // namespace
}  // namespace Tarvix::App::Test
