/*
 * Checks how a level is turned into the experience it requires by searching a table of level
 * ranges, and which errors an empty table or a negative level raises.
 */
#include "tarvix/Experience/Model/ExperienceStrategy.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Tarvix::Experience::Test {
namespace {

using Model::ExperienceStrategy;

TEST(ExperienceStrategy, TheFirstRangeHoldingALevelGivesItsRequirementAndTheLastOneHoldsBeyond) {
    ExperienceStrategy strategy;
    strategy.experienceRanges = {{1, 3, 5}, {4, 10, 8}, {9, 12, 20}};
    strategy.maxLevel = 30;
    // Levels 9 and 10 lie in both the second and the third range, and the earlier one wins with 8.
    // Levels 0, 13 and 500 lie in none and get the last range's 20, so maxLevel does not limit the
    // lookup.
    const std::pair<int, int> cases[] = {{1, 5}, {3, 5}, {4, 8}, {9, 8}, {10, 8}, {11, 20}, {12, 20}, {13, 20}, {500, 20}, {0, 20}};
    for (const auto& [level, required] : cases) EXPECT_EQ(strategy.CalculateNextExperienceRequirement(level), required) << level;
    EXPECT_EQ(strategy.MaxLevel(), 30);
}

TEST(ExperienceStrategy, MissingRangesAndNegativeLevelsAreRefused) {
    ExperienceStrategy strategy;
    // Turns the outcome into text, so that a refusal's message and a normal return can be compared
    // alike.
    auto message = [&](int level) {
        try {
            strategy.CalculateNextExperienceRequirement(level);
        } catch (const std::invalid_argument& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message(1), "Invalid experience ranges");
    EXPECT_EQ(message(-1), "Invalid experience ranges") << "the ranges are checked first";
    strategy.experienceRanges = {{1, 3, 5}};
    EXPECT_EQ(message(-1), "Invalid next level parameter");
    EXPECT_EQ(message(0), "no error");
}

}  // namespace
}  // namespace Tarvix::Experience::Test
