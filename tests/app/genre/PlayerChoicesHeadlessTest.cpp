// The player's own choices change only how the game looks: a stage played with the colour-blind-safe palette, the
// largest text or reduced motion gives the very stage line it gives without them, and the line always carries the
// damage report.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

#include "app/game/HeadlessGame.h"
#include "engine/platform/StoredSettings.h"
#include "tarvix/Accessibility/Controller/AccessibilitySettings.h"
#include "tests/engine/platform/TempFolder.h"

namespace Tarvix::App::Test {
namespace {

using Accessibility::Controller::AccessibilitySettings;
using nlohmann::json;

// Two stages, so that a choice's effect on what carries over from one stage to the next would show
// too.
constexpr int STAGES = 2;

// One set of stored settings by key. The name becomes part of the test's name, so it may hold only
// letters and digits, and it must be unique in the list.
struct Choices {
    const char* name;
    std::vector<std::pair<const char*, int>> stored;
};

// Two stages (the second starts after the first one's end panel) on a new data folder holding the choices.
std::vector<std::string> PlayWith(const Choices& choices) {
    // Declared before the game, so the folder is removed only after the game that uses it is gone.
    engine::platform::test::TempFolder data;
    {
        // The choices are written and saved before the game is built on the same folder, so it
        // starts with them as it would for a returning player.
        engine::platform::StoredSettings settings(data.path() / engine::platform::StoredSettings::DEFAULT_FILE_NAME);
        for (const auto& [key, value] : choices.stored) settings.SetInt(key, value);
        settings.Save();
    }
    GameOptions options;
    options.headless = true;
    options.stages = STAGES;
    options.dataDir = data.path().string();
    HeadlessGame game(options);
    std::vector<std::string> lines;
    EXPECT_TRUE(game.Play(STAGES, [&](const StageResult& stage) {
        lines.push_back(stage.Json());
        return true;
    }));
    const auto* a11y = game.World().aids.accessibility.get();
    EXPECT_NE(a11y, nullptr);
    // The choices were read, so the lines compared below really were played with them.
    for (const auto& [key, value] : choices.stored) {
        if (a11y == nullptr) break;
        const std::string k = key;
        if (k == AccessibilitySettings::PALETTE_KEY) {
            // The switches are checked for being on, not against the stored number, so a set of
            // choices that stores 0 for one of them would fail here. The text size below is
            // compared with its exact percentage.
            EXPECT_TRUE(a11y->ColorBlindPalette()) << choices.name;
        }
        if (k == AccessibilitySettings::TEXT_SIZE_KEY) {
            EXPECT_EQ(a11y->TextSizePercent(), value) << choices.name;
        }
        if (k == AccessibilitySettings::REDUCED_MOTION_KEY) {
            EXPECT_TRUE(a11y->ReducedMotion()) << choices.name;
        }
    }
    return lines;
}

class PlayerChoicesHeadless : public testing::TestWithParam<Choices> {
protected:
    static const std::vector<std::string>& Plain() {
        // Played on first use and then kept, so the choices run in the same process are compared
        // with one and the same baseline instead of each playing it again.
        static const std::vector<std::string> lines = PlayWith({"none", {}});
        return lines;
    }
};

TEST_P(PlayerChoicesHeadless, GiveTheSameStageLinesAsWithoutThem) {
    const std::vector<std::string>& plain = Plain();
    // Checked before the lines are compared, as two empty lists would otherwise agree.
    ASSERT_EQ(plain.size(), static_cast<std::size_t>(STAGES));
    const std::vector<std::string> chosen = PlayWith(GetParam());
    ASSERT_EQ(chosen.size(), plain.size());
    // Compares the whole text of a line, so a difference in a single figure or in the order of the
    // fields fails.
    for (std::size_t i = 0; i < plain.size(); ++i) EXPECT_EQ(chosen[i], plain[i]) << "stage line " << i + 1;
}

INSTANTIATE_TEST_SUITE_P(
    EachChoice, PlayerChoicesHeadless,
    testing::Values(Choices{"SafePalette", {{AccessibilitySettings::PALETTE_KEY, 1}}},
                    Choices{"LargestText", {{AccessibilitySettings::TEXT_SIZE_KEY, 150}}},
                    Choices{"ReducedMotion", {{AccessibilitySettings::REDUCED_MOTION_KEY, 1}}},
                    Choices{"All", {{AccessibilitySettings::PALETTE_KEY, 1}, {AccessibilitySettings::TEXT_SIZE_KEY, 125},
                                    {AccessibilitySettings::REDUCED_MOTION_KEY, 1}}}),
    [](const testing::TestParamInfo<Choices>& info) { return std::string(info.param.name); });

TEST(PlayerChoicesHeadlessLine, CarriesTheDamageReportOfEverySkill) {
    const std::vector<std::string> lines = PlayWith({"none", {}});
    ASSERT_FALSE(lines.empty());
    const json line = json::parse(lines[0]);
    // Must be an ASSERT: the line is const, and reading a missing key from a const json object is
    // undefined.
    ASSERT_TRUE(line.contains("report"));
    long long dealt = 0;
    int kills = 0;
    for (const auto& [skill, figures] : line["report"].items()) {
        // The report repeats the damage figure given elsewhere in the line, and both must agree
        // for each skill. Critical damage is a part of the damage, so it can equal it but not
        // exceed it.
        EXPECT_EQ(figures["damage"], line["damage"][skill]) << skill;
        EXPECT_LE(figures["critDamage"].get<long long>(), figures["damage"].get<long long>()) << skill;
        dealt += figures["damage"].get<long long>();
        kills += figures["kills"].get<int>();
    }
    EXPECT_GT(dealt, 0);
    // The skills' kills must add up to the stage's total: with 30 kills in the line, a report of
    // 18 and 11 would show that one was credited to no skill.
    EXPECT_EQ(kills, line["kills"].get<int>());
}

}  // namespace
}  // namespace Tarvix::App::Test
