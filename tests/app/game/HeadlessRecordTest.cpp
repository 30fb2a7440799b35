// The headless game and the saved record: a second run goes on from where the first stopped, a run killed at any
// moment loses at most the stage in play, and every field of the stage line is what the record says.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "app/game/HeadlessGame.h"
#include "engine/platform/StoredSettings.h"
#include "tests/app/cli/ProgramRun.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/support/HeadlessProcess.h"

namespace Tarvix::App::Test {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

// The record as the device holds it in the data folder.
json SavedRecord(const std::filesystem::path& folder) {
    engine::platform::StoredSettings settings(folder / engine::platform::StoredSettings::DEFAULT_FILE_NAME);
    const std::string text = settings.GetString("PlayerDataJson", "");
    return text.empty() ? json() : json::parse(text);
}

std::map<int, int> UpgradeLevels(const json& record) {
    std::map<int, int> levels;
    for (const json& saved : record["SavedUpgradeLevels"]) levels[saved["cardId"].get<int>()] = saved["level"].get<int>();
    return levels;
}

// The stage and seed the record leaves for the next run after a stage line.
int StageAfter(const json& line) { return line["stage"].get<int>() + (line["result"] == "win" ? 1 : 0); }

struct Played {
    int code;
    std::vector<json> lines;
};

Played Play(const std::filesystem::path& folder, const std::vector<std::string>& extra) {
    std::vector<std::string> args = {"--headless", "--data-dir", folder.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    HeadlessProcess game(TARVIX_GAME_PROGRAM, args);
    EXPECT_TRUE(game.Started());
    std::vector<json> lines;
    while (auto line = game.NextLine(300s)) lines.push_back(json::parse(*line));
    return {game.Wait(), lines};
}

TEST(HeadlessRecord, ASecondRunGoesOnWhereTheFirstStopped) {
    engine::platform::test::TempFolder data;
    const std::vector<std::string> options = {"--stages", "5", "--upgrades", "greedy"};
    Played first = Play(data.path(), options);
    ASSERT_EQ(first.code, 0);
    ASSERT_EQ(first.lines.size(), 5u);
    const json afterFirst = SavedRecord(data.path());
    const json& last = first.lines.back();
    EXPECT_EQ(afterFirst["GameModel"]["Stage"], StageAfter(last));
    EXPECT_EQ(afterFirst["GoldCount"], last["gold"]) << "nothing is bought after the last line";
    std::map<int, int> boughtFirst = UpgradeLevels(afterFirst);
    int bought = 0;
    for (const auto& [card, level] : boughtFirst) bought += level;
    EXPECT_GT(bought, 0) << "five stages pay for an upgrade";

    Played second = Play(data.path(), options);
    ASSERT_EQ(second.code, 0);
    ASSERT_EQ(second.lines.size(), 5u);
    EXPECT_EQ(second.lines.front()["stage"], afterFirst["GameModel"]["Stage"]);
    EXPECT_EQ(second.lines.front()["seed"], afterFirst["GameModel"]["Seed"]);
    for (std::size_t i = 1; i < second.lines.size(); ++i)
        EXPECT_EQ(second.lines[i]["stage"], StageAfter(second.lines[i - 1]));
    // Bought levels came back with the record: the second run only ever added to them.
    std::map<int, int> boughtSecond = UpgradeLevels(SavedRecord(data.path()));
    for (const auto& [card, level] : boughtFirst) EXPECT_GE(boughtSecond[card], level) << "card " << card;
}

// Killed with SIGKILL at moments spread over start-up, play and the end screens, a run leaves a record from which
// the next run continues: at the stage after the last one it reported, or one further when the stage in play had
// already been won and saved; with at least the gold it reported.
TEST(HeadlessRecord, AKillAtAnyMomentLosesAtMostTheStageInPlay) {
    engine::platform::test::TempFolder data;
    const std::vector<std::string> args = {"--headless", "--stages", "1000", "--data-dir", data.path().string()};
    std::optional<json> reported;
    for (auto delay : {100ms, 0ms, 700ms, 1900ms, 3100ms}) {
        SCOPED_TRACE("killed " + std::to_string(delay.count()) + " ms after the first line");
        HeadlessProcess game(TARVIX_GAME_PROGRAM, args);
        ASSERT_TRUE(game.Started());
        std::optional<std::string> firstLine = game.NextLine(300s);
        ASSERT_TRUE(firstLine) << "the run reported no stage";
        const json first = json::parse(*firstLine);
        if (reported) {
            EXPECT_GE(first["stage"].get<int>(), StageAfter(*reported));
            EXPECT_LE(first["stage"].get<int>(), StageAfter(*reported) + 1);
            EXPECT_GE(first["gold"].get<int>(), (*reported)["gold"].get<int>());
        }
        std::this_thread::sleep_for(delay);
        ASSERT_TRUE(game.Kill()) << "the run ended before it was killed";
        game.Drain();
        reported = first;
        for (const std::string& line : game.TakeLines()) reported = json::parse(line);
        // Whatever the moment, the device holds a whole record the game reads.
        ASSERT_FALSE(SavedRecord(data.path()).is_null());
    }
}

// The game played in this process, with the record at hand.
class StageLine : public testing::Test {
protected:
    std::unique_ptr<HeadlessGame> Game(AdsMode ads) {
        GameOptions options;
        options.headless = true;
        options.dataDir = data.path().string();
        options.autoplay.ads = ads;
        return std::make_unique<HeadlessGame>(options);
    }
    engine::platform::test::TempFolder data;
};

TEST_F(StageLine, EveryFieldIsWhatTheRecordSays) {
    auto game = Game(AdsMode::Watch);
    const auto& record = *game->World().playerData;
    const int multiplier = game->World().content.economy.rewardMultiplier;
    const int cost = game->World().content.economy.energyCostToPlay;
    std::vector<StageResult> stages;
    int goldBefore = 0, energyBefore = 0, stageBefore = 0, seedBefore = 0;
    bool loaded = false;
    // The record before each stage, read when the stage starts.
    const auto* flow = game->World().flow.gameController.get();
    while (stages.size() < 3) {
        if (!flow->IsPlaying() && flow->IsReadyToPlay()) {
            goldBefore = record.GoldCount();
            energyBefore = record.EnergyCount();
            stageBefore = record.GameModel()->Stage();
            seedBefore = record.GameModel()->Seed();
            loaded = true;
        }
        std::optional<StageResult> result = game->Frame();
        if (!result) continue;
        ASSERT_TRUE(loaded);
        SCOPED_TRACE("stage line " + std::to_string(stages.size() + 1));
        const json line = json::parse(result->Json());
        EXPECT_EQ(line["stage"], stageBefore);
        EXPECT_EQ(line["seed"], seedBefore);
        EXPECT_EQ(line["gold"], record.GoldCount());
        EXPECT_EQ(line["energy"], record.EnergyCount());
        EXPECT_EQ(line["energy"], energyBefore - cost) << "Play spent the stage's energy";
        // The reward and its video bonus: destroyed segments times the stage, times the multiplier.
        EXPECT_EQ(line["gold"].get<int>() - goldBefore, line["destroyed"].get<int>() * stageBefore * multiplier);
        EXPECT_EQ(line["gold_earned"].get<int>(), line["gold"].get<int>() - goldBefore);
        EXPECT_EQ(line["segments"], game->World().content.serpent->NumberOfSegments);
        if (line["result"] == "win") {
            EXPECT_EQ(line["destroyed"], line["segments"]);
            EXPECT_EQ(record.GameModel()->Stage(), stageBefore + 1);
        } else {
            EXPECT_LT(line["destroyed"].get<int>(), line["segments"].get<int>());
            EXPECT_EQ(record.GameModel()->Stage(), stageBefore);
            EXPECT_EQ(record.GameModel()->Seed(), seedBefore);
        }
        EXPECT_EQ(line["kills"], line["destroyed"]) << "every segment destroyed was finished by a skill";
        std::int64_t dealt = 0;
        for (const auto& [skill, amount] : line["damage"].items()) dealt += amount.get<std::int64_t>();
        EXPECT_GT(dealt, 0);
        EXPECT_EQ(line["level"], game->World().flow.experienceManager->experienceModel()->CurrentLevel());
        const double playedSeconds = line["frames"].get<int>() / 60.0;
        EXPECT_GT(line["sim_seconds"].get<double>(), 0.0);
        // Game time stands still while a card choice is open.
        EXPECT_LE(line["sim_seconds"].get<double>(), playedSeconds + 1e-3);
        stages.push_back(*result);
    }
}

TEST_F(StageLine, WithoutTheVideoTheRewardIsNotMultiplied) {
    auto game = Game(AdsMode::Skip);
    const auto& record = *game->World().playerData;
    ASSERT_TRUE(game->Play(1, [&](const StageResult& stage) {
        EXPECT_EQ(stage.gold, stage.destroyed * stage.stage) << "a video closed early pays nothing";
        EXPECT_EQ(record.GoldCount(), stage.gold);
        return true;
    }));
}

}  // namespace
}  // namespace Tarvix::App::Test
