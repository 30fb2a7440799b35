// The player aids in the game window, by the window's own mouse, keys and focus events: the end panel with its
// damage chart, the settings window's road code and accessibility choices, the paused overlay, a practice road
// from --road, and stages in the standard and the colour-blind-safe palette at the largest text.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/PngFile.h"
#include "tarvix/Path/Model/RoadCode.h"
#include "tests/app/window/GameProcess.h"
#include "tests/app/window/ScreenWalk.h"
#include "tests/app/window/XvfbDisplay.h"
#include "tests/engine/platform/TempFolder.h"

namespace Tarvix::App::Test {
namespace {

using engine::render::PngFile;
using nlohmann::json;
using Tarvix::Test::Difference;
using Tarvix::Test::ExpectDrawn;
using Tarvix::Test::ScreenWalk;
using Tarvix::Test::XvfbDisplay;

// The keyboard from the menu into a stage (Space on Play), the window going away and coming back, the end panel,
// then the choices made on the ACCESS page and a second stage seen with them.
const char* CHOICES = R"(
expect Terms Panel
click Accept All Button
click Start Button
wait 1.0
key Up
wait 0.3
shot focus
key Escape
wait 0.6
click ROAD Tab
wait 0.3
shot road
click Copy Button
click Practice Field
type 3333-3333
key Enter
wait 0.3
shot typo
click ACCESS Tab
wait 0.3
shot access
key Escape
wait 0.6
key Space
wait 2.0
shot standard
focus lost
wait 0.5
shot paused
focus back
key Space
playto Skip Button
wait 1.5
shot report
click Skip Button
wait 1.5
click Settings Button
wait 0.6
click ACCESS Tab
click Palette Button
click Text Size Button
click Text Size Button
click Motion Button
wait 0.3
shot access safe
click Close Button
wait 0.6
shot menu large
click Play Button
wait 2.0
shot safe
playto Skip Button
wait 1.5
shot report safe
)";

// A practice road from the command line: it starts by itself from the menu.
const char* PRACTICE = R"(
expect Terms Panel
click Accept All Button
click Start Button
expect Practice Stage Banner
wait 1.0
shot practice
playto Skip Button
wait 1.5
shot practice end
click Skip Button
wait 1.5
shot menu after practice
)";

class PlayerChoicesScreensTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        display_ = new XvfbDisplay(1200, 2000);
        folder_ = new engine::platform::test::TempFolder();
    }
    static void TearDownTestSuite() {
        delete display_;
        delete folder_;
        display_ = nullptr;
        folder_ = nullptr;
    }
    void SetUp() override {
        if (!display_->started()) GTEST_SKIP() << "no X server for the window: " << display_->reason();
    }

    static ScreenWalk Play(const std::string& key, const std::string& script, const std::vector<std::string>& extra = {}) {
        const std::filesystem::path dir = folder_->path() / key;
        std::vector<std::string> args = {"--window-size", "540x960", "--data-dir", (dir / "data").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return ScreenWalk::Run(dir, script, display_->display(), args);
    }

    static XvfbDisplay* display_;
    static engine::platform::test::TempFolder* folder_;
};

XvfbDisplay* PlayerChoicesScreensTest::display_ = nullptr;
engine::platform::test::TempFolder* PlayerChoicesScreensTest::folder_ = nullptr;

bool Shows(const ScreenWalk& walk, const std::string& shot, const std::string& text) { return walk.Shows(shot, text); }

bool ShowsMatch(const json& line, const std::regex& pattern) {
    for (const json& t : line["texts"])
        if (std::regex_match(t.get<std::string>(), pattern)) return true;
    return false;
}

bool Pressable(const json& line, const std::string& button) {
    for (const json& b : line["buttons"])
        if (b["name"] == button) return true;
    return false;
}

void ExpectEveryShotDrawnAndInItsBoxes(const ScreenWalk& walk, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        ASSERT_TRUE(walk.shots.count(name)) << name << "\n" << walk.run.err;
        ExpectDrawn(name, walk.shots.at(name));
        EXPECT_TRUE(walk.lines.at(name)["overflowingTexts"].empty()) << name << ": " << walk.lines.at(name)["overflowingTexts"];
    }
    for (std::size_t i = 0; i < names.size(); ++i)
        for (std::size_t j = i + 1; j < names.size(); ++j)
            EXPECT_GT(Difference(walk.shots.at(names[i]), walk.shots.at(names[j])), 0.01) << names[i] << " and " << names[j];
}

TEST_F(PlayerChoicesScreensTest, TheChoicesAndTheReportOnScreenByMouseKeysAndFocus) {
    const ScreenWalk walk = Play("choices", CHOICES);
    ASSERT_EQ(walk.run.exitCode, 0) << walk.run.err;
    // The refused code differs from the road page only by its message and the typed code.
    ExpectEveryShotDrawnAndInItsBoxes(walk, {"typo"});
    ExpectEveryShotDrawnAndInItsBoxes(walk, {"focus", "road", "access", "standard", "paused", "report", "access safe", "menu large",
                                              "safe", "report safe"});
    // The road's code, grouped, and a typo refused with its reason.
    const std::regex code("[" + std::string(Path::Model::RoadCode::ALPHABET) + "]{4}-[" + std::string(Path::Model::RoadCode::ALPHABET) +
                          "]{4}");
    EXPECT_TRUE(ShowsMatch(walk.lines.at("road"), code));
    EXPECT_TRUE(Pressable(walk.lines.at("road"), "Copy Button"));
    EXPECT_TRUE(Shows(walk, "typo", "Copied"));
    EXPECT_TRUE(ShowsMatch(walk.lines.at("typo"), std::regex("This code (has a typo|names no road)\\.")));
    // Escape opened the settings, Space pressed Play: the stage was played by keys.
    EXPECT_TRUE(ShowsMatch(walk.lines.at("standard"), std::regex("LEVEL \\d+")));
    // Away: only the overlay takes presses.
    EXPECT_TRUE(Shows(walk, "paused", "PAUSED"));
    ASSERT_EQ(walk.lines.at("paused")["buttons"].size(), 1u);
    EXPECT_EQ(walk.lines.at("paused")["buttons"][0]["name"], "Paused Overlay");
    // The chart: a row per skill that dealt damage, with its critical share and kills.
    const std::regex row("\\d+  \\d+% crit  \\d+ kills?");
    EXPECT_TRUE(ShowsMatch(walk.lines.at("report"), row));
    EXPECT_TRUE(ShowsMatch(walk.lines.at("report safe"), row));
    // The choices named on their buttons, and the safe palette's letters on its chips and the chart.
    EXPECT_TRUE(Shows(walk, "access", "STANDARD COLOURS"));
    EXPECT_TRUE(Shows(walk, "access safe", "COLOUR-BLIND SAFE"));
    EXPECT_TRUE(Shows(walk, "access safe", "TEXT SIZE 150%"));
    EXPECT_TRUE(Shows(walk, "access safe", "REDUCED MOTION"));
    EXPECT_TRUE(ShowsMatch(walk.lines.at("report safe"), std::regex("[A-Z]")));
    EXPECT_FALSE(ShowsMatch(walk.lines.at("report"), std::regex("[A-Z]")));
}

TEST_F(PlayerChoicesScreensTest, APracticeRoadFromTheCommandLineIsMarkedAndSpendsNothing) {
    const std::string code = Path::Model::RoadCode::EncodeGrouped(5);
    const ScreenWalk walk = Play("practice", PRACTICE, {"--road", code});
    ASSERT_EQ(walk.run.exitCode, 0) << walk.run.err;
    ExpectEveryShotDrawnAndInItsBoxes(walk, {"practice", "practice end", "menu after practice"});
    EXPECT_TRUE(ShowsMatch(walk.lines.at("practice"), std::regex("PRACTICE.*")));
    EXPECT_TRUE(Shows(walk, "practice end", "PRACTICE"));
    // The menu's energy counter after the practice: a new player's full energy, nothing spent.
    EXPECT_TRUE(Shows(walk, "menu after practice", "25"));
    EXPECT_TRUE(Shows(walk, "menu after practice", "STAGE 1"));
}

}  // namespace
}  // namespace Tarvix::App::Test
