// The assets of the meta game and the shell: the experience table, the economy's prices and intervals, the
// shell's settings and the record of a new player. Each is checked as the others are: a broken one names the file,
// the field and what is wrong, and nothing starts.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "app/content/AssetsFolder.h"
#include "app/content/ContentError.h"
#include "app/content/EconomyAsset.h"
#include "app/content/ExperienceAsset.h"
#include "app/content/PlayerRecordAsset.h"
#include "app/content/ShellAsset.h"
#include "app/game/GameApp.h"
#include "tests/app/content/AssetsCopy.h"
#include "tests/app/content/ScopedAssetsFolder.h"
#include "tests/engine/platform/TempFolder.h"

namespace Tarvix::App::Test {
namespace {

using nlohmann::json;

TEST(MetaAssets, TheShippedAssetsGiveTheGamesTablesPricesAndSettings) {
    // The Create functions below take no path, so the folder has to be chosen before the first of
    // them is called.
    ScopedAssetsFolder shipped(AssetsFolder::Default().string());
    const auto strategy = ExperienceAsset::Create().strategy;
    // A stage's segments give a few level-ups, each a card.
    EXPECT_EQ(strategy->CalculateNextExperienceRequirement(1), 1);
    EXPECT_EQ(strategy->CalculateNextExperienceRequirement(2), 2);
    // Compared with the table's last entry and not with a number, so a new price for the last
    // range does not break the test. A level as high as 5000 is expected to cost what that range
    // says.
    EXPECT_EQ(strategy->CalculateNextExperienceRequirement(5000), strategy->experienceRanges.back().xpRequired);
    EXPECT_EQ(strategy->maxLevel, 0);

    const EconomyAsset economy = EconomyAsset::Create();
    EXPECT_EQ(economy.energyCostToPlay, 5);
    EXPECT_EQ(economy.maxEnergy, 25);
    EXPECT_EQ(economy.regenerationRatePerMinute, 1);
    EXPECT_FLOAT_EQ(economy.timeIntervalInMinutes, 18.0f) << "the refill countdown counts 18 minutes";
    EXPECT_FLOAT_EQ(economy.delayToCheckAgainSeconds, 60.0f);
    EXPECT_EQ(economy.rewardMultiplier, 5);

    const ShellAsset shell = ShellAsset::Create();
    EXPECT_GT(shell.timeLimitInSeconds, 0.0f) << "a loading task that never reports must not keep the game covered";
    // Searches the list, so the order of the ad kinds does not matter. The loader also refuses a
    // list without this kind, as a case further down shows.
    EXPECT_NE(std::find(shell.adTypes.begin(), shell.adTypes.end(), Kestrune::Ad::Enum::adType::RewardedVideo),
              shell.adTypes.end());
    EXPECT_NE(std::find(shell.adTypes.begin(), shell.adTypes.end(), Kestrune::Ad::Enum::adType::Interstitial),
              shell.adTypes.end())
        << "the loading screen waits for the first interstitial";
    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // the prefix. It is stricter than the loader, whose message allows plain http too.
    EXPECT_EQ(shell.termsOfServiceUrl.rfind("https://", 0), 0u);

    const auto record = PlayerRecordAsset::Create().record;
    // Ties two files together: a new player starts with full energy, so changing maxEnergy in the
    // economy calls for the same change in the player record.
    EXPECT_EQ(record->EnergyCount(), economy.maxEnergy);
    EXPECT_EQ(record->GoldCount(), 0);
    EXPECT_EQ(record->AvailableAdsCount(), 10);
    EXPECT_EQ(record->GameModel()->Stage(), 1);
    // Not an arbitrary number: some seeds give no valid road, 23 for one, and the game refuses to
    // start with such a default.
    EXPECT_EQ(record->GameModel()->Seed(), 1678);
}

// Adds to the copied assets a way to turn the outcome of a load into text, so that success and
// failure are compared in the same manner.
class BrokenMetaAssets : public AssetsCopy {
protected:
    // The message the asset fails with, or "loaded".
    static std::string Error(const std::function<void()>& load) {
        // The word returned on success cannot equal an expected message, since those begin with a
        // file path. An exception of another type passes through and fails the test.
        try {
            load();
            return "loaded";
        } catch (const ContentError& error) {
            return error.what();
        }
    }
};

TEST_F(BrokenMetaAssets, ABrokenFieldIsNamedWithWhatIsWrong) {
    const std::string experience = ExperienceAsset::ASSET_FILE;
    const std::string economy = EconomyAsset::ASSET_FILE;
    const std::string shell = ShellAsset::ASSET_FILE;
    const std::string record = PlayerRecordAsset::ASSET_FILE;
    struct Case {
        std::string file;
        std::function<void(json&)> change;
        // Without the file, which the loop puts in front.
        std::string message;
    };
    // The experience cases follow from the shipped ranges, which must join without a gap: the
    // first covers level 1, the second levels 2 to 3, so the third has to start at 4. Field names
    // are compared with their case, which makes maxenergy unknown even though maxEnergy is there.
    // In the edits, braces around one text make an array of one element, and the triple braces of
    // SavedUpgradeLevels make an array holding one object.
    const Case cases[] = {
        {experience, [](json& j) { j["experienceRanges"] = json::array(); }, "experienceRanges: must list at least one range"},
        {experience, [](json& j) { j["experienceRanges"][0]["fromLevel"] = 2; },
         "experienceRanges[0].fromLevel: must be 1, the level after the previous range, not 2"},
        {experience, [](json& j) { j["experienceRanges"][2]["fromLevel"] = 3; },
         "experienceRanges[2].fromLevel: must be 4, the level after the previous range, not 3"},
        {experience, [](json& j) { j["experienceRanges"][1]["toLevel"] = 1; },
         "experienceRanges[1].toLevel: must be from 2 to 100000, not 1"},
        {experience, [](json& j) { j["experienceRanges"][0]["xpRequired"] = 0; },
         "experienceRanges[0].xpRequired: must be from 1 to 1000000, not 0"},
        {experience, [](json& j) { j["maxLevel"] = -1; }, "maxLevel: must be from 0 to 100000, not -1"},
        {economy, [](json& j) { j["energyCostToPlay"] = 30; }, "energyCostToPlay: must be from 1 to 25, not 30"},
        {economy, [](json& j) { j["timeIntervalInMinutes"] = 0; }, "timeIntervalInMinutes: must be from 0.01 to 10080, not 0"},
        {economy, [](json& j) { j["rewardMultiplier"] = 0; }, "rewardMultiplier: must be from 1 to 1000, not 0"},
        {economy, [](json& j) { j["maxenergy"] = 25; }, "maxenergy: unknown field"},
        {economy, [](json& j) { j.erase("maxEnergy"); }, "maxEnergy: is missing"},
        {shell, [](json& j) { j["ads"]["adTypes"] = {"Interstitial"}; },
         "ads.adTypes: must list \"RewardedVideo\": the reward bonus, the card reroll, the energy and the ad upgrades need it"},
        {shell, [](json& j) { j["ads"]["adTypes"][1] = "Popup"; },
         "ads.adTypes[1]: unknown ad kind \"Popup\" (known: BannerBottom, BannerTop, BannerLeft, BannerRight, Interstitial, "
         "RewardedVideo)"},
        {shell, [](json& j) { j["ads"]["adTypes"][1] = "RewardedVideo"; }, "ads.adTypes[1]: \"RewardedVideo\" is listed twice"},
        {shell, [](json& j) { j["terms"]["privacyPolicyUrl"] = "file:///etc/passwd"; },
         "terms.privacyPolicyUrl: must be a plain http or https address, not \"file:///etc/passwd\""},
        {shell, [](json& j) { j["loadingScreen"]["visualUpdatePeriodInSeconds"] = 0; },
         "loadingScreen.visualUpdatePeriodInSeconds: must be from 0.01 to 10, not 0"},
        {record, [](json& j) { j["GameModel"]["Seed"] = 0; }, "GameModel.Seed: must be from 1 to 2147483646, not 0"},
        {record, [](json& j) { j["EnergyCount"] = -1; }, "EnergyCount: must be at least 0, not -1"},
        {record, [](json& j) { j["GoldCount"] = "lots"; }, "GoldCount: must be a whole number, not a string"},
        {record, [](json& j) { j["SavedUpgradeLevels"] = {{{"level", 1}}}; }, "SavedUpgradeLevels[0].cardId: is missing"},
        {record, [](json& j) { j.erase("DailyTimeData"); }, "DailyTimeData: is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Needed before each edit: an earlier case's damage would otherwise stay in the copy, and
        // its message could be thrown first and hide the one expected here.
        Restore();
        Edit(c.file, c.change);
        // The first Create that throws ends the lambda. Since one file is broken at a time, this
        // also shows that the assets loaded before it are not affected by the edit.
        const std::string error = Error([] {
            ExperienceAsset::Create();
            EconomyAsset::Create();
            ShellAsset::Create();
            PlayerRecordAsset::Create();
        });
        EXPECT_EQ(error, Path(c.file) + ": " + c.message);
    }
}

TEST_F(BrokenMetaAssets, NothingStartsOnABrokenOneNorOnADefaultSeedWithoutARoad) {
    engine::platform::test::TempFolder data;
    GameOptions options;
    options.headless = true;
    // Points the game at an empty folder of the test's own, so that whatever a start writes there
    // can be looked for at the end.
    options.dataDir = data.path().string();
    struct Case {
        std::function<void(json&)> change;
        std::string message;
    };
    // Seed 23 lies within the allowed range of 1 to 2147483646 and is refused only because of the
    // road it gives, while stage 0 breaks a plain lower limit.
    const Case cases[] = {
        {[](json& j) { j["GameModel"]["Seed"] = 23; }, "GameModel.Seed: seed 23 gives no valid road"},
        {[](json& j) { j["GameModel"]["Stage"] = 0; }, "GameModel.Stage: must be at least 1, not 0"},
    };
    for (const Case& c : cases) {
        Restore();
        Edit(PlayerRecordAsset::ASSET_FILE, c.change);
        std::ostringstream out, err;
        // A new GameApp for each case, so nothing is carried over from the refused start before
        // it.
        EXPECT_EQ(GameApp(options).Run(out, err), 1);
        EXPECT_EQ(out.str(), "");
        // One line and no more: the broken record must not set off further messages from parts of
        // the start that depend on it.
        EXPECT_EQ(err.str(), "tarvix: " + Path(PlayerRecordAsset::ASSET_FILE) + ": " + c.message + "\n");
    }
    // Both runs used the same data folder, so one look after the loop covers them. It holds only
    // as long as the assets are checked before the settings are created.
    EXPECT_FALSE(std::filesystem::exists(data / "settings.db")) << "a broken asset leaves the data folder alone";
}

}  // namespace
}  // namespace Tarvix::App::Test
