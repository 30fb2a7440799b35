// A cheap guard over the shipped balance, for the figures the designers tune with `scripts/balance-check`:
// a new player wins the first stage, a late stage is no walk-over for a new player, every stage takes its
// time, and what the game has to show (the special kinds, the skills) comes early. The stages are played by
// the autoplayer as `tarvix-tools balance` plays them (a new record at the stage, cards at random, no upgrades,
// the first seeds whose road is accepted), so a failure here can be looked into with the tool.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/content/AssetsFolder.h"
#include "app/content/SerpentContent.h"
#include "app/content/SkillContent.h"
#include "app/game/HeadlessGame.h"
#include "app/tools/balance/RoadSeeds.h"
#include "engine/core/World.h"
#include "tests/app/content/ScopedAssetsFolder.h"
#include "tests/engine/platform/TempFolder.h"

namespace Tarvix::App::Test {
namespace {

// The game time below which a stage feels like a skirmish rather than a fight.
constexpr double SHORTEST_STAGE_SECONDS = 40.0;
// Every special kind has come by the first of these stages, and every skill can be offered by the second.
constexpr int LAST_STAGE_OF_NEW_KINDS = 8;
constexpr int LAST_STAGE_OF_NEW_SKILLS = 6;

// The first `count` seeds the balance runs start on.
std::vector<int> BalanceSeeds(std::size_t count) {
    Balance::RoadSeeds roads;
    std::optional<std::vector<int>> seeds = Balance::RoadSeeds::Pick(1, count, [&roads](int seed) { return roads.Accepts(seed); });
    return seeds.value_or(std::vector<int>{});
}

GameOptions NewPlayer(const engine::platform::test::TempFolder& data, int stage, int seed) {
    GameOptions options;
    options.headless = true;
    options.dataDir = data.path().string();
    options.seed = seed;
    options.startStage = stage;
    options.autoplay.seed = static_cast<std::uint32_t>(seed);
    options.autoplay.cards = CardPolicy::Random;
    options.autoplay.upgrades = UpgradePolicy::None;
    return options;
}

// The first stage a new player plays on the road of `seed`, or nothing when it has not ended within
// `mostSeconds` of game time (the start-up's frames included).
std::optional<StageResult> PlayNewPlayer(int stage, int seed, double mostSeconds) {
    engine::platform::test::TempFolder data;
    HeadlessGame game(NewPlayer(data, stage, seed));
    std::optional<StageResult> result;
    for (int frame = 0; frame < static_cast<int>(mostSeconds * 60.0) && !result; ++frame) result = game.Frame();
    if (result) {
        EXPECT_EQ(result->stage, stage) << "seed " << seed;
    }
    return result;
}

TEST(BalanceGuard, ANewPlayerWinsTheFirstStageAfterAProperFight) {
    ScopedAssetsFolder shipped(AssetsFolder::Default().string());
    const std::vector<int> seeds = BalanceSeeds(2);
    ASSERT_EQ(seeds.size(), 2u);
    for (int seed : seeds) {
        const std::optional<StageResult> stage = PlayNewPlayer(1, seed, 600.0);
        ASSERT_TRUE(stage) << "seed " << seed << ": the stage never ended";
        EXPECT_TRUE(stage->won) << "seed " << seed << ": " << stage->Json();
        EXPECT_GE(stage->simSeconds, SHORTEST_STAGE_SECONDS) << "seed " << seed << ": " << stage->Json();
    }
}

// Played for a minute and a bit: the stage must not have been won by then.
TEST(BalanceGuard, ALateStageIsNoWalkOverForANewPlayer) {
    ScopedAssetsFolder shipped(AssetsFolder::Default().string());
    const std::vector<int> seeds = BalanceSeeds(2);
    ASSERT_EQ(seeds.size(), 2u);
    for (int seed : seeds) {
        const std::optional<StageResult> stage = PlayNewPlayer(LAST_STAGE_OF_NEW_KINDS, seed, 75.0);
        if (!stage) continue;
        EXPECT_FALSE(stage->won) << "seed " << seed << ": stage " << LAST_STAGE_OF_NEW_KINDS << " wants upgrades: " << stage->Json();
        EXPECT_GE(stage->simSeconds, SHORTEST_STAGE_SECONDS) << "seed " << seed << ": " << stage->Json();
    }
}

TEST(BalanceGuard, EverySpecialKindAndEverySkillComesEarly) {
    ScopedAssetsFolder shipped(AssetsFolder::Default().string());
    engine::core::World world;
    const SerpentTemplates templates = SerpentTemplates::Build(world);
    const std::shared_ptr<Serpent::Model::SerpentConfig> serpent = SerpentContent::Create(templates);
    ASSERT_FALSE(serpent->SegmentConfigsPerStage.empty());
    EXPECT_GT(serpent->SpecialSegmentLimitByType, 0) << "special kinds are drawn at all";
    for (const auto& entry : serpent->SegmentConfigsPerStage) {
        ASSERT_TRUE(entry.SegmentConfig);
        EXPECT_LE(entry.StageToUnlock, LAST_STAGE_OF_NEW_KINDS) << entry.SegmentConfig->Name();
    }

    const SkillContent skills = SkillContent::Create(world);
    std::set<std::string> offered{skills.config->GetInitialSkill()->skillName};
    for (const auto& skill : skills.config->GetUnlockedSkills(LAST_STAGE_OF_NEW_SKILLS)) offered.insert(skill->skillName);
    for (const auto& skill : skills.skills) EXPECT_TRUE(offered.count(skill->skillName)) << skill->skillName;
}

}  // namespace
}  // namespace Tarvix::App::Test
