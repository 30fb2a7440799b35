// The player record's JSON form and the helper's reading rules, on the real record.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "kestrune/Utilities/JsonHelper.h"
#include "tarvix/PlayerData/Model/PlayerDataModel.h"

using engine::core::LogCapture;
using engine::core::LogLevel;
using Kestrune::Utilities::JsonHelper;
using Tarvix::Game::Model::GameModel;
using Tarvix::PlayerData::Model::PlayerDataModel;
using Tarvix::PlayerData::Model::SavedLevel;

namespace {

// Energy 25 differs from the 0 of a fresh record, so a test can tell whether a value came from
// these defaults or was simply never set.
std::shared_ptr<PlayerDataModel> DefaultRecord() {
    auto d = std::make_shared<PlayerDataModel>();
    d->SetEnergyCount(25);
    d->SetGoldCount(0);
    d->SetAvailableAdsCount(10);
    return d;
}

// Uses ordered_json because the plain json type sorts its keys, which would hide the order in
// which they were written.
std::vector<std::string> Keys(const std::string& text) {
    std::vector<std::string> keys;
    auto json = nlohmann::ordered_json::parse(text);
    for (auto& [k, v] : json.items()) keys.push_back(k);
    return keys;
}

// The key order and the indentation are part of the saved form, so both are checked on the text
// itself. The time stamp must come back character for character, with its seven decimals and its
// offset, and not reformatted as a date.
TEST(PlayerDataJson, WritesTheKeysInOrderIndentedWithoutEngineMembersOrEvents) {
    PlayerDataModel record;
    record.SetEnergyCount(7);
    record.SetSavedUpgradeLevels({{2, 11}});
    record.MinuteTimeData()->LastUpdatedTime("2024-05-01T10:20:30.1234567+02:00");
    std::string text = JsonHelper::ToJson(record);
    EXPECT_EQ(Keys(text), (std::vector<std::string>{"DailyTimeData", "MinuteTimeData", "EnergyCount", "GoldCount",
                                                    "AvailableAdsCount", "SavedUpgradeLevels", "GameModel"}));
    for (const char* absent : {"OnChange", "\"name\"", "hideFlags", "OnTimeUpdated"})
        EXPECT_EQ(text.find(absent), std::string::npos) << absent;
    // Parsing would discard the white space, so the two-space indent and the line breaks are
    // looked for in the raw text.
    EXPECT_NE(text.find("\n  \"EnergyCount\": 7,\n"), std::string::npos) << text;
    auto json = nlohmann::json::parse(text);
    EXPECT_EQ(json["MinuteTimeData"], nlohmann::json({{"LastUpdatedTime", "2024-05-01T10:20:30.1234567+02:00"}}));
    EXPECT_EQ(json["SavedUpgradeLevels"], nlohmann::json::parse(R"([{"level":2,"cardId":11}])"));
    EXPECT_EQ(json["GameModel"], nlohmann::json::parse(R"({"Stage":1,"Seed":1678})"));
}

// The record does not compare old and new values: handing back the same object or number still
// counts as a change.
TEST(PlayerDataJson, EverySetterRaisesOnChangeEvenForTheSameValue) {
    PlayerDataModel record;
    int changes = 0;
    record.OnChange.Subscribe([&] { ++changes; });
    auto model = record.GameModel();
    // Changes the model object that the record already holds, from stage 1 to 3, without raising
    // OnChange. Only the SetGameModel that follows does, which is why the count is 1. Code that
    // alters the model in place must set it again to have the change noticed.
    model->NextLevel(2);
    record.SetGameModel(model);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(nlohmann::json::parse(JsonHelper::ToJson(record))["GameModel"]["Stage"], 3);
    record.SetEnergyCount(record.EnergyCount());
    record.SetMinuteTimeData(record.MinuteTimeData());
    EXPECT_EQ(changes, 3);
}

// The time data objects are filled in place, so pointers and subscriptions to them survive a
// merge. The list and the game model are replaced, so a pointer to the old model taken before the
// merge no longer belongs to the record.
TEST(PlayerDataJson, MergeKeepsTheTimeDataObjectsAndReplacesListAndGameModel) {
    PlayerDataModel live;
    live.SetSavedUpgradeLevels({{1, 1}, {2, 2}});
    auto daily = live.DailyTimeData();
    auto minute = live.MinuteTimeData();
    auto model = live.GameModel();
    int dailyNotified = 0;
    daily->OnTimeUpdated.Subscribe([&] { ++dailyNotified; });

    std::vector<std::string> problems;
    JsonHelper::MergeWithDefault(live,
                                 R"({"DailyTimeData":{"LastUpdatedTime":"day"},"SavedUpgradeLevels":[{"level":4,"cardId":9}],
                                     "GameModel":{"Stage":5,"Seed":77},"Unknown":true})",
                                 DefaultRecord(), &problems);
    // The member "Unknown" is passed over without being reported as a problem.
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(live.DailyTimeData(), daily);
    EXPECT_EQ(live.MinuteTimeData(), minute);
    EXPECT_NE(live.GameModel(), model);
    EXPECT_EQ(live.DailyTimeData()->LastUpdatedTime(), "day");
    EXPECT_EQ(live.SavedUpgradeLevels(), (std::vector<SavedLevel>{{4, 9}}));
    EXPECT_EQ(live.GameModel()->Stage(), 5);
    EXPECT_EQ(live.GameModel()->Seed(), 77);
    // Members the text lacks take the default's values.
    EXPECT_EQ(live.EnergyCount(), 25);
    EXPECT_EQ(live.AvailableAdsCount(), 10);
    daily->SetLastUpdatedTime("later");
    // A count of exactly 1 also shows that the merge itself, which had already changed the stamp
    // to "day", raised no notice.
    EXPECT_EQ(dailyNotified, 1) << "listeners of the reused stamp still hear it";
}

TEST(PlayerDataJson, MergeOfAnEmptyTextReturnsTheDefaultAndLeavesTheRecord) {
    PlayerDataModel live;
    live.SetGoldCount(99);
    auto defaults = DefaultRecord();
    int changes = 0;
    live.OnChange.Subscribe([&] { ++changes; });
    // The very object passed as the default comes back, not the live record and not a copy. A
    // caller must therefore use the return value, as the live record keeps its 99 gold and hears
    // of no change.
    EXPECT_EQ(JsonHelper::MergeWithDefault(live, "", defaults), defaults);
    EXPECT_EQ(live.GoldCount(), 99);
    EXPECT_EQ(changes, 0);
}

// Plain reading has no default record to fall back on, so a missing member keeps what the record
// had: the stage becomes 6 and the seed stays 321.
TEST(PlayerDataJson, APartialGameModelKeepsTheValuesItLacks) {
    PlayerDataModel live;
    live.SetGameModel(std::make_shared<GameModel>(4, 321));
    JsonHelper::FromJson(R"({"GameModel":{"Stage":6}})", live);
    EXPECT_EQ(live.GameModel()->Stage(), 6);
    EXPECT_EQ(live.GameModel()->Seed(), 321);
}

// Unlike the merge, which replaces the list, cloning adds the source's entries after those already
// there. A target that should end up as an exact copy needs an empty list beforehand.
TEST(PlayerDataJson, CloneObjectToAppendsToAListThatHoldsElements) {
    PlayerDataModel source;
    source.SetSavedUpgradeLevels({{3, 30}});
    PlayerDataModel target;
    target.SetSavedUpgradeLevels({{1, 10}, {2, 20}});
    auto minute = target.MinuteTimeData();
    JsonHelper::CloneObjectTo(source, target);
    EXPECT_EQ(target.SavedUpgradeLevels(), (std::vector<SavedLevel>{{1, 10}, {2, 20}, {3, 30}}));
    EXPECT_EQ(target.MinuteTimeData(), minute) << "plain settings fill nested objects in place";
}


// Pairs a faulty text with the name that its error message must carry.
struct BadMember {
    const char* text;
    const char* member;
};

class PlayerDataJsonErrors : public testing::TestWithParam<BadMember> {};

// Each text must give exactly one problem, and the same message must reach the log as an error.
// Calling rfind with position 0 and expecting 0 tests that the message begins with the given
// words; what follows the colon is left open.
TEST_P(PlayerDataJsonErrors, AreLoggedPerMemberAndTheRestIsRead) {
    PlayerDataModel record;
    record.SetGoldCount(5);
    // Has to exist before the reading starts, or the error would not be captured.
    LogCapture log;
    std::vector<std::string> problems;
    JsonHelper::FromJson(GetParam().text, record, &problems);
    ASSERT_EQ(problems.size(), 1u) << GetParam().text;
    EXPECT_EQ(problems[0].rfind(std::string("Error serializing property ") + GetParam().member + ": ", 0), 0u)
        << problems[0];
    EXPECT_TRUE(log.Contains(LogLevel::Error, problems[0]));
}

// The name reported is the innermost one: a bad list entry is named by its index, here "1" for the
// second, and a bad field inside an entry by the field. Numbers fail when they are out of range,
// like 9999999999 for a 32-bit integer with its maximum of 2147483647, or when they have a
// fraction, like 2.5. Text that is broken, empty or not an object is reported as "(root)".
INSTANTIATE_TEST_SUITE_P(
    Members, PlayerDataJsonErrors,
    testing::Values(BadMember{R"({"EnergyCount":"many","GoldCount":3})", "EnergyCount"},
                    BadMember{R"({"EnergyCount":1e40})", "EnergyCount"},
                    BadMember{R"({"GoldCount":2.5})", "GoldCount"},
                    BadMember{R"({"GoldCount":9999999999})", "GoldCount"},
                    BadMember{R"({"MinuteTimeData":7})", "MinuteTimeData"},
                    BadMember{R"({"SavedUpgradeLevels":[{"level":1,"cardId":2},"x"]})", "1"},
                    BadMember{R"({"SavedUpgradeLevels":[{"level":"one"}]})", "level"},
                    BadMember{R"({"GameModel":{"Stage":[1]}})", "Stage"},
                    BadMember{R"([1,2,3])", "(root)"}, BadMember{R"({"EnergyCount":)", "(root)"},
                    BadMember{"", "(root)"}));

// The bad energy value leaves that member at its 0, while the gold count after it is still read.
TEST(PlayerDataJson, ReadingGoesOnAfterAFailedMember) {
    PlayerDataModel record;
    std::vector<std::string> problems;
    JsonHelper::FromJson(R"({"EnergyCount":"many","GoldCount":3})", record, &problems);
    EXPECT_EQ(record.GoldCount(), 3);
    EXPECT_EQ(record.EnergyCount(), 0);
}

// The 200000 open brackets are far beyond the limit of 64 levels. The whole text is turned down
// with a single problem that names the limit.
TEST(PlayerDataJson, DeepNestingIsRefusedBeforeParsing) {
    PlayerDataModel record;
    std::vector<std::string> problems;
    JsonHelper::FromJson(std::string(200000, '[') + std::string(200000, ']'), record, &problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("nests deeper than 64"), std::string::npos);
}

// The switch is off by default and shared by the whole program, so the test turns it off again;
// otherwise later tests would find extra lines in their logs.
TEST(PlayerDataJson, LogSwitchPrefixesItsLines) {
    LogCapture log;
    JsonHelper::Log("quiet");
    EXPECT_TRUE(log.entries().empty());
    JsonHelper::IsLoggingEnabled = true;
    JsonHelper::Log("heard");
    JsonHelper::IsLoggingEnabled = false;
    EXPECT_TRUE(log.Contains(LogLevel::Information, "[JsonHelper] heard"));
}

}  // namespace
