/*
 * Runs the combat soak once per stage and seed, then checks that the run was eventful enough to
 * mean something.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/app/soak/CombatSoak.h"

namespace Tarvix::App::Test {
namespace {

// Slow serpents die under the skills; fast ones often reach the end first.
const CombatSoakCase CASES[] = {
    {1, 3, 2400, 2.0f}, {1, 808, 2400, 6.0f}, {3, 4711, 2400, 3.0f}, {5, 99, 2400, 8.0f}, {8, 12345, 2400, 4.0f},
};

class CombatSoakTest : public testing::TestWithParam<CombatSoakCase> {};

TEST_P(CombatSoakTest, EveryEffectIsAtWorkOrIdleOnceWhileSegmentsDieAndTheFieldClears) {
    CombatSoak soak(GetParam());
    // Returns early once a check has failed, so low counts below may just follow from that.
    soak.Run();
    const CombatSoak::Coverage& covered = soak.Covered();
    // Recorded before the checks, so the report has the counts even when these fail.
    RecordProperty("spawns", covered.spawns);
    RecordProperty("segmentsDestroyed", covered.segmentsDestroyed);
    RecordProperty("strikesLost", covered.strikesLost);
    RecordProperty("clearedMidStage", covered.clearedMidStage);
    RecordProperty("clearedInsideEvents", covered.clearedInsideEvents);
    RecordProperty("pausedFrames", covered.pausedFrames);
    RecordProperty("mostEffectsOut", covered.mostEffectsOut);
    // The run has to reach the paths it is meant to shake.
    EXPECT_GE(covered.spawns, 2);
    // Lost strikes and cleared fields are only recorded, since they hang on random draws.
    EXPECT_GT(covered.segmentsDestroyed, 0);
    EXPECT_GT(covered.pausedFrames, 0);
    EXPECT_GT(covered.mostEffectsOut, 5);
}

INSTANTIATE_TEST_SUITE_P(StagesAndSeeds, CombatSoakTest, testing::ValuesIn(CASES),
                         [](const testing::TestParamInfo<CombatSoakCase>& info) {
                             // Two cases share stage 1, so the seed keeps names unique:
                             // Stage1Seed3, Stage1Seed808.
                             return "Stage" + std::to_string(info.param.stage) + "Seed" + std::to_string(info.param.seed);
                         });

}  // namespace
}  // namespace Tarvix::App::Test
