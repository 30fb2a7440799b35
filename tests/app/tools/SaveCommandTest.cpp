// `tarvix-tools save check` and the game's load path over a corpus of bad saved texts: never a crash, an exit
// code other than 0 or 1, or a good record replaced by garbage.
#include "app/tools/SaveCommand.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

#include "app/content/AssetsFolder.h"
#include "engine/core/Log.h"
#include "kestrune/Utilities/JsonHelper.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/support/SaveTextCorpus.h"
#include "tests/tarvix/PlayerData/SaveLaunch.h"

using engine::platform::test::TempFolder;
using Tarvix::App::CheckSaveText;
using Tarvix::App::RunSaveCommand;
using Tarvix::Test::GoodSaveText;
using Tarvix::Test::SaveTextCorpus;

namespace {

// Reads the default record that the game ships, so the merged values expected below follow that
// asset.
std::string DefaultAsset() {
    std::ifstream in(Tarvix::App::AssetsFolder::File("player/default-player-data.json"));
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct CheckRun {
    int code;
    std::string out;
};

// Passes the default record along with the text, since fields missing from the text are filled
// from it.
CheckRun Check(const std::string& text) {
    std::ostringstream out;
    int code = CheckSaveText(text, DefaultAsset(), out);
    return {code, out.str()};
}

TEST(SaveCheck, AGoodTextIsUsableAndPrintedMerged) {
    // The unknown key is skipped without a problem, so it does not spoil the text.
    CheckRun run = Check(R"({"GoldCount": 12, "Extra": "skipped"})");
    EXPECT_EQ(run.code, 0);
    auto json = nlohmann::json::parse(run.out);
    EXPECT_EQ(json["GoldCount"], 12);
    EXPECT_EQ(json["EnergyCount"], 25) << "from the default record";
    EXPECT_EQ(run.out.find("problem:"), std::string::npos);
}

TEST(SaveCheck, EveryProblemIsListedAndMakesTheTextUnusable) {
    // Three faults of different kinds: a wrong type, a number too large for its field and a list
    // entry of the wrong type. The entry is reported under its index, hence "property 0". Reading
    // has to go on after the first fault for all three to appear.
    CheckRun run = Check(R"({"GoldCount": "x", "EnergyCount": 1e99, "SavedUpgradeLevels": [3]})");
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.out.find("problem: Error serializing property GoldCount: "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("problem: Error serializing property EnergyCount: "), std::string::npos);
    EXPECT_NE(run.out.find("problem: Error serializing property 0: "), std::string::npos);
}

TEST(SaveCheck, TheCommandLineAndTheFile) {
    TempFolder folder;
    std::ofstream(folder / "good.json") << GoodSaveText();
    std::ostringstream out, err;
    EXPECT_EQ(RunSaveCommand({"check", (folder / "good.json").string()}, out, err), 0);
    EXPECT_EQ(nlohmann::json::parse(out.str())["GoldCount"], 4321);
    // No arguments, no file name, an unknown subcommand, a file that does not exist and a folder
    // in place of a file: each must end with code 1.
    for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
             {}, {"check"}, {"load", "x"}, {"check", (folder / "missing.json").string()}, {"check", folder.path().string()}}) {
        std::ostringstream o, e;
        EXPECT_EQ(RunSaveCommand(args, o, e), 1);
    }
}

TEST(SaveCheck, ACorpusOfBadTextsNeverCrashesAndNeverPassesGarbage) {
    engine::core::Log::SetPrintLevel(engine::core::LogLevel::Error);
    int usable = 0;
    for (const auto& sample : SaveTextCorpus()) {
        CheckRun run = Check(sample.text);
        // Allows just the two codes; which one is right is settled below, and only for the kinds
        // of sample where it is certain.
        ASSERT_TRUE(run.code == 0 || run.code == 1) << sample.label;
        if (run.code == 0) {
            ++usable;
            // What passes is a complete record that reads back cleanly.
            std::vector<std::string> problems;
            Tarvix::PlayerData::Model::PlayerDataModel record;
            // Reads the printed record back into a model. Problems are gathered in the list, which
            // must stay empty for a text that passed.
            Kestrune::Utilities::JsonHelper::FromJson(run.out, record, &problems);
            EXPECT_TRUE(problems.empty()) << sample.label;
        }
        // Objects nested within the limit under unknown keys are skipped like any unknown key.
        const bool tooDeep = sample.label == "nested objects 65" || sample.label == "nested objects 1000" ||
                             sample.label == "nested objects 100000";
        // Samples with null are left out because this test does not demand that a null be refused.
        // The labels are matched by prefix, so renaming them in the corpus would silently switch
        // these checks off.
        const bool wrongValue = sample.label.rfind("wrong value", 0) == 0 && sample.label.find("null") == std::string::npos;
        if (sample.label.rfind("truncated", 0) == 0 || sample.label.rfind("nested lists", 0) == 0 || tooDeep ||
            sample.label == "invalid UTF-8" || sample.label == "empty" || wrongValue) {
            EXPECT_EQ(run.code, 1) << sample.label;
        }
    }
    // Makes sure the read-back above ran at least once; a check that refused everything would
    // otherwise pass.
    EXPECT_GT(usable, 0);
}

TEST(SaveLoadPath, BadCloudTextsLeaveTheGoodDeviceCopyInPlace) {
    engine::core::Log::SetPrintLevel(engine::core::LogLevel::Error);
    TempFolder folder;
    Tarvix::PlayerData::Test::TestCloud cloud;
    const std::string device = GoodSaveText();
    auto corpus = SaveTextCorpus(150);
    int rejected = 0;
    // Takes every third sample, as each one goes through a whole launch with its own load.
    for (std::size_t i = 0; i < corpus.size(); i += 3) {
        const auto& sample = corpus[i];
        cloud.store->players[cloud.player]["PlayerDataJson"] = sample.text;
        // The store is shared by all the rounds, so its counter starts again for each sample.
        cloud.store->saveCalls = 0;
        bool usable = Check(sample.text).code == 0;
        Tarvix::PlayerData::Test::SaveLaunch launch(folder.path(), cloud.store);
        // The device copy and the flag have to be in place before Load, which reads them. The flag
        // starts at 1 so that the 0 expected below shows a real change.
        launch.settings->SetString("PlayerDataJson", device);
        launch.settings->SetInt("IsDataUpdatedFromCloud", 1);
        ASSERT_TRUE(launch.Load()) << sample.label;
        // A usable cloud text may rightly replace the device's values, so only refused ones are
        // compared with the device copy.
        if (usable) continue;
        ++rejected;
        EXPECT_EQ(launch.live->GoldCount(), 4321) << sample.label;
        EXPECT_EQ(launch.live->GameModel()->Seed(), 987654) << sample.label;
        EXPECT_EQ(launch.DeviceText(), device) << sample.label;
        // A refused text must not lead to a write back to the cloud during the load.
        EXPECT_EQ(cloud.store->saveCalls, 0) << sample.label;
        EXPECT_EQ(launch.Flag(), 0) << sample.label;
    }
    // Keeps the loop from passing with hardly any refused samples, in which case the checks above
    // would have been skipped.
    EXPECT_GT(rejected, 100);
}

}  // namespace
