#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/PngFile.h"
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
using Tarvix::Test::GameProcess;
using Tarvix::Test::XvfbDisplay;

// What a player does from the first start to the end of two stages, with a picture of every screen on the way:
// every click goes to the middle of the named button through the window's mouse events and must reach it, or
// the run stops there. The first stage is won.
const char* WALK = R"(
wait 0.02
shot loading
expect Terms Panel
wait 0.6
shot terms
click Accept All Button
click Start Button
wait 1.0
shot menu
click Settings Button
wait 0.6
shot settings
click Speed Button
click Speed Button
wait 0.3
shot speed
click SOUND Tab
slide 0.3 MUSIC Slider
slide 0.8 EFFECTS Slider
wait 0.3
shot sound
click GAME Tab
click Reset Button
wait 0.6
shot dialog
click Cancel Button
wait 0.5
click Rate Button
wait 0.5
shot review
click Review Star 4
click Review Submit Button
wait 0.3
click Close Button
wait 0.3
click Upgrade Button
wait 0.6
shot shop
click Close Button
wait 0.5
click Play Button
wait 0.7
shot play
await Card 1
wait 0.5
shot cards
click Reroll Button
wait 1.5
shot video
await Card 2
click Card 2
playto Skip Button
wait 1.2
shot win
click Ad Button
wait 1.0
click Video Close Button
wait 1.0
shot closed early
click Ad Button
await Skip Button
wait 1.2
shot claimed
click Skip Button
wait 1.5
shot menu after
click Upgrade Button
wait 0.6
shot shop with gold
click Buy Button
wait 0.6
shot bought
click Close Button
wait 0.5
click Settings Button
click Reset Button
wait 0.6
click Confirm Button
wait 1.5
shot after reset
)";

// A stage far beyond what a new player's skills can clear: it is lost, and its end panel leads back to the menu.
const char* LOSE = R"(
expect Terms Panel
click Accept All Button
click Start Button
wait 1.0
click Settings Button
click Speed Button
click Speed Button
click Close Button
wait 0.5
click Play Button
playto Skip Button
wait 1.2
shot lose
click Skip Button
wait 1.5
shot menu after losing
)";
constexpr const char* LOST_STAGE = "300";

// The screens and, for each, the button a player presses there to go on.
const std::map<std::string, std::string> MAIN_BUTTONS = {
    {"terms", "Accept All Button"},  {"menu", "Play Button"},       {"settings", "Speed Button"},
    {"sound", "MUSIC Slider"},       {"dialog", "Cancel Button"},   {"shop", "Close Button"},
    {"cards", "Card 1"},             {"video", "Video Close Button"}, {"lose", "Skip Button"},
    {"win", "Ad Button"},            {"claimed", "Skip Button"},      {"review", "Review Submit Button"},
};

using Walk = Tarvix::Test::ScreenWalk;

class ScreensTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // Room for the tall phone window and for a landscape desktop window.
        display_ = new XvfbDisplay(2000, 2000);
        folder_ = new engine::platform::test::TempFolder();
    }
    static void TearDownTestSuite() {
        delete display_;
        delete folder_;
        display_ = nullptr;
        folder_ = nullptr;
        walks_.clear();
    }
    void SetUp() override {
        if (!display_->started()) GTEST_SKIP() << "no X server for the window: " << display_->reason();
    }

    // Runs `script` (shot names become PNG files in a folder of the run's own) once per key and keeps the result.
    static const Walk& Play(const std::string& key, const std::string& script, const std::string& size,
                            const std::vector<std::string>& extra = {}, const std::string& dataDir = "") {
        auto found = walks_.find(key);
        if (found != walks_.end()) return found->second;
        const std::filesystem::path dir = folder_->path() / key;
        std::filesystem::create_directories(dir);
        std::vector<std::string> args = {"--window-size", size, "--data-dir", dataDir.empty() ? (dir / "data").string() : dataDir};
        args.insert(args.end(), extra.begin(), extra.end());
        Walk walk = Walk::Run(dir, script, display_->display(), args);
        return walks_.emplace(key, std::move(walk)).first->second;
    }
    static const Walk& Small() { return Play("540x960", WALK, "540x960"); }

    static XvfbDisplay* display_;
    static engine::platform::test::TempFolder* folder_;
    static std::map<std::string, Walk> walks_;
};

XvfbDisplay* ScreensTest::display_ = nullptr;
engine::platform::test::TempFolder* ScreensTest::folder_ = nullptr;
std::map<std::string, Walk> ScreensTest::walks_;

bool Shows(const json& line, const std::string& text) {
    for (const json& t : line["texts"])
        if (t.get<std::string>() == text) return true;
    return false;
}

void ExpectEveryScreenDrawnAndItsOwn(const Walk& walk) {
    for (const char* name : {"loading", "terms", "menu", "settings", "speed", "sound", "dialog", "review", "shop", "play", "cards", "video",
                             "lose", "win", "closed early", "claimed", "menu after", "after reset"})
        ASSERT_TRUE(walk.shots.count(name)) << name << "\n" << walk.run.err;
    for (const auto& [name, png] : walk.shots) {
        EXPECT_EQ(png.width, 540) << name;
        EXPECT_EQ(png.height, 960) << name;
        ExpectDrawn(name, png);
    }
    // Every screen is its own: each picture differs from every other one.
    const std::vector<std::string> screens = {"loading", "terms", "menu",  "settings", "sound", "dialog", "review",
                                              "shop",    "play",  "cards", "video",    "lose",  "win"};
    for (std::size_t i = 0; i < screens.size(); ++i)
        for (std::size_t j = i + 1; j < screens.size(); ++j)
            EXPECT_GT(Difference(walk.shots.at(screens[i]), walk.shots.at(screens[j])), 0.02) << screens[i] << " and " << screens[j];
}

void ExpectMainButtonsPressable(const Walk& walk) {
    for (const auto& [screen, button] : MAIN_BUTTONS) {
        if (!walk.lines.count(screen)) {
            ADD_FAILURE() << screen;
            continue;
        }
        bool found = false;
        for (const json& b : walk.lines.at(screen)["buttons"]) {
            if (b["name"] != button) continue;
            found = true;
            // 120 canvas units of the 1080-unit-wide canvas at half size.
            EXPECT_GE(b["width"].get<float>(), 59.5f) << screen << ": " << button;
            EXPECT_GE(b["height"].get<float>(), 59.5f) << screen << ": " << button;
        }
        EXPECT_TRUE(found) << screen << ": " << button << " cannot be pressed at its middle";
    }
    // Their presses led on: the speed steps to 3x, the card choice resumed the play, the skip returned to the menu.
    EXPECT_TRUE(Shows(walk.lines.at("settings"), "SPEED 1x"));
    EXPECT_TRUE(Shows(walk.lines.at("speed"), "SPEED 3x"));
    EXPECT_GT(Difference(walk.shots.at("menu"), walk.shots.at("play")), 0.02);
}

void ExpectVideoPaysOnlyWhenWatchedToTheEnd(const Walk& walk) {
    const json& video = walk.lines.at("video");
    EXPECT_TRUE(Shows(video, "REWARDED VIDEO"));
    EXPECT_TRUE(Shows(walk.lines.at("win"), "SKIP THIS"));
    // Closed early: nothing claimed, the bonus still on offer.
    EXPECT_TRUE(Shows(walk.lines.at("closed early"), "SKIP THIS"));
    EXPECT_FALSE(Shows(walk.lines.at("closed early"), "CLAIM REWARD"));
    // Watched to the end: the reward is multiplied and claimed.
    EXPECT_TRUE(Shows(walk.lines.at("claimed"), "CLAIM REWARD"));
}

// The whole loop by mouse at 540 x 960: every screen drawn and unlike the others, each main button where a
// press reaches it, the video paying only when watched to the end, every text inside its box, and the volumes
// and the game speed still set when the game starts again on the same data.
TEST_F(ScreensTest, APlayerPlaysTheWholeLoopByMouseThroughEveryScreen) {
    const Walk& won = Small();
    ASSERT_EQ(won.run.exitCode, 0) << won.run.err;
    const Walk& lost = Play("lost", LOSE, "540x960", {"--start-stage", LOST_STAGE});
    ASSERT_EQ(lost.run.exitCode, 0) << lost.run.err;
    EXPECT_TRUE(Shows(won.lines.at("win"), "YOU WIN!"));
    EXPECT_TRUE(Shows(lost.lines.at("lose"), "YOU LOSE"));
    EXPECT_GT(Difference(lost.shots.at("lose"), lost.shots.at("menu after losing")), 0.02) << "the skip leads back to the menu";
    // Both runs' screens together.
    Walk walk = won;
    for (const auto& [name, line] : lost.lines) walk.lines[name] = line;
    for (const auto& [name, png] : lost.shots) walk.shots[name] = png;
    ExpectEveryScreenDrawnAndItsOwn(walk);
    ExpectMainButtonsPressable(walk);
    ExpectVideoPaysOnlyWhenWatchedToTheEnd(walk);
    // The claimed reward buys the first upgrade: its card goes up a level.
    EXPECT_FALSE(Shows(walk.lines.at("shop with gold"), "Lv. 2"));
    EXPECT_TRUE(Shows(walk.lines.at("bought"), "Lv. 2"));
    for (const auto& [name, line] : walk.lines) EXPECT_TRUE(line["overflowingTexts"].empty()) << name << ": " << line["overflowingTexts"];
    const Walk& first = won;
    const std::string again = "expect Main Menu\nwait 2.5\nclick Settings Button\nwait 0.6\nshot speed\nclick SOUND Tab\nwait 0.3\nshot sound\n";
    const Walk& second = Play("restart", again, "540x960", {}, (folder_->path() / "540x960" / "data").string());
    ASSERT_EQ(second.run.exitCode, 0) << second.run.err;
    EXPECT_TRUE(Shows(second.lines.at("speed"), "SPEED 3x"));
    // The sliders stand where they were left (the window's middle, away from the counters behind it).
    EXPECT_LT(Difference(second.shots.at("sound"), first.shots.at("sound"), 0.3, 0.75), 0.01);
}

TEST_F(ScreensTest, AtTheLargeSizeEveryTextFitsItsBoxAndTheSafeAreaKeepsButtonsOutOfTheNotch) {
    // The large phone has a notch and a home bar: 6 % of the height at the top, 3 % at the bottom.
    std::string notched = WALK;
    notched.replace(notched.find("wait 0.02\nshot loading"), 22, "notch 0.06 0.03\nwait 0.02");
    // The large run stops at the end panel; the walk's first part has every kind of screen.
    notched.erase(notched.find("click Ad Button"));
    const Walk& large = Play("1080x1920", notched, "1080x1920");
    ASSERT_EQ(large.run.exitCode, 0) << large.run.err;
    for (const auto& [name, line] : large.lines) EXPECT_TRUE(line["overflowingTexts"].empty()) << name << ": " << line["overflowingTexts"];
    for (const auto& [name, line] : large.lines) {
        EXPECT_EQ(line["width"], 1080) << name;
        EXPECT_TRUE(line["outsideSafeArea"].empty()) << name << ": " << line["outsideSafeArea"];
    }
}

// A desktop window wider than tall: the field keeps its portrait shape, as tall as the window and centred, with
// plain bars on both sides, and the screens inside it stay readable and pressable.
const char* LANDSCAPE = R"(
expect Terms Panel
wait 0.6
shot terms
click Accept All Button
click Start Button
wait 2.5
shot menu
windowshot window
click Upgrade Button
wait 0.6
shot shop
click Close Button
wait 0.5
click Settings Button
wait 0.6
shot settings
click Close Button
wait 0.5
click Play Button
wait 2.0
shot play
await Card 1
wait 0.5
shot cards
click Card 1
wait 0.5
)";

TEST_F(ScreensTest, ALandscapeWindowLetterboxesTheFieldInItsMiddleWithEveryScreenReadableAndPressable) {
    const Walk& walk = Play("1280x720", LANDSCAPE, "1280x720");
    ASSERT_EQ(walk.run.exitCode, 0) << walk.run.err;
    ASSERT_TRUE(walk.lines.count("window")) << walk.run.out;
    const json& window = walk.lines.at("window");
    EXPECT_EQ(window["width"], 1280);
    EXPECT_EQ(window["height"], 720);
    const json& field = window["field"];
    const float fx = field["x"].get<float>(), fw = field["width"].get<float>(), fh = field["height"].get<float>();
    EXPECT_EQ(fh, 720.0f) << "as tall as the window";
    EXPECT_NEAR(fw, 720.0f * 9.0f / 16.0f, 1.0f) << "9:16";
    EXPECT_NEAR(fx, (1280.0f - fw) * 0.5f, 1.0f) << "centred";
    EXPECT_EQ(field["y"].get<float>(), 0.0f);

    // The bars are one plain colour, darker than the field; the field part of the window is the field's picture.
    const PngFile& whole = walk.shots.at("window");
    ASSERT_EQ(whole.width, 1280);
    const std::uint8_t* bar = whole.At(10, 10);
    for (int y = 0; y < whole.height; y += 9)
        for (int x : {0, 100, static_cast<int>(fx) - 3, static_cast<int>(fx + fw) + 3, 1200, 1279}) {
            const std::uint8_t* p = whole.At(x, y);
            ASSERT_TRUE(p[0] == bar[0] && p[1] == bar[1] && p[2] == bar[2]) << x << "," << y;
        }
    const PngFile& menu = walk.shots.at("menu");
    ASSERT_EQ(menu.width, static_cast<int>(fw));
    ASSERT_EQ(menu.height, 720);
    double differs = 0, n = 0;
    for (int y = 0; y < menu.height; y += 3)
        for (int x = 0; x < menu.width; x += 3) {
            const std::uint8_t* p = menu.At(x, y);
            const std::uint8_t* q = whole.At(x + static_cast<int>(fx), y);
            for (int c = 0; c < 3; ++c) differs += std::abs(static_cast<int>(p[c]) - static_cast<int>(q[c])) / 255.0;
            n += 3;
        }
    EXPECT_LT(differs / n, 0.01) << "the window's middle shows the field";

    const std::map<std::string, std::string> buttons = {{"terms", "Accept All Button"}, {"menu", "Play Button"},
                                                        {"shop", "Close Button"},        {"settings", "Speed Button"},
                                                        {"cards", "Card 1"}};
    // 120 canvas units of the 1080-unit-wide canvas, on a field this wide.
    const float touch = 120.0f * fw / 1080.0f - 0.5f;
    for (const auto& [screen, button] : buttons) {
        ASSERT_TRUE(walk.lines.count(screen)) << screen;
        bool found = false;
        for (const json& b : walk.lines.at(screen)["buttons"]) {
            if (b["name"] != button) continue;
            found = true;
            EXPECT_GE(b["width"].get<float>(), touch) << screen << ": " << button;
            EXPECT_GE(b["height"].get<float>(), touch) << screen << ": " << button;
        }
        EXPECT_TRUE(found) << screen << ": " << button << " cannot be pressed at its middle";
    }
    for (const auto& [name, line] : walk.lines) {
        if (!line.contains("shot")) continue;
        EXPECT_EQ(line["width"], static_cast<int>(fw)) << name;
        EXPECT_EQ(line["height"], 720) << name;
        EXPECT_TRUE(line["overflowingTexts"].empty()) << name << ": " << line["overflowingTexts"];
        EXPECT_TRUE(line["outsideSafeArea"].empty()) << name << ": " << line["outsideSafeArea"];
        ExpectDrawn(name, walk.shots.at(name));
    }
}

TEST_F(ScreensTest, TheNoConnectionNoticeCoversTheGameWhileNoLookupSucceeds) {
    const Walk& walk = Play("offline", "expect No Connection Screen\nwait 0.5\nshot offline\n", "540x960",
                            {"--check-host", "no-such-host.invalid"});
    ASSERT_EQ(walk.run.exitCode, 0) << walk.run.err;
    ASSERT_TRUE(walk.shots.count("offline"));
    ExpectDrawn("offline", walk.shots.at("offline"));
    EXPECT_TRUE(Shows(walk.lines.at("offline"), "NO CONNECTION\nWaiting for the network..."));
}

}  // namespace
}  // namespace Tarvix::App::Test
