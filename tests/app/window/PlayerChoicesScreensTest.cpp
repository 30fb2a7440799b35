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
#include "tests/app/window/XvfbDisplay.h"
#include "tests/engine/platform/TempFolder.h"

namespace Tarvix::App::Test {
namespace {

using engine::render::PngFile;
using nlohmann::json;
using Tarvix::Test::GameProcess;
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

struct Walk {
    GameProcess run;
    std::map<std::string, json> lines;
    std::map<std::string, PngFile> shots;
};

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

    static Walk Play(const std::string& key, const std::string& script, const std::vector<std::string>& extra = {}) {
        const std::filesystem::path dir = folder_->path() / key;
        std::filesystem::create_directories(dir);
        std::istringstream in(script);
        std::ostringstream out;
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("shot ", 0) == 0) line = "shot " + (dir / (line.substr(5) + ".png")).string();
            out << line << "\n";
        }
        const std::filesystem::path file = dir / "script.txt";
        std::ofstream(file) << out.str();
        std::vector<std::string> args = {"--script", file.string(), "--window-size", "540x960", "--data-dir", (dir / "data").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        Walk walk;
        // Mesa keeps allocations until the process ends: leak checks stay with the headless tests.
        walk.run = GameProcess::Run(args, {"DISPLAY=" + display_->display(), "ASAN_OPTIONS=detect_leaks=0", "SDL_AUDIODRIVER=dummy",
                                           "LP_NUM_THREADS=2"});
        std::istringstream lines(walk.run.out);
        for (std::string line; std::getline(lines, line);) {
            if (line.empty() || line[0] != '{') continue;
            json j = json::parse(line);
            if (!j.contains("shot")) continue;
            const std::string name = std::filesystem::path(j["shot"].get<std::string>()).stem().string();
            PngFile png;
            std::string error;
            if (PngFile::Read(j["shot"].get<std::string>(), png, error)) walk.shots[name] = std::move(png);
            walk.lines[name] = std::move(j);
        }
        return walk;
    }

    static XvfbDisplay* display_;
    static engine::platform::test::TempFolder* folder_;
};

XvfbDisplay* PlayerChoicesScreensTest::display_ = nullptr;
engine::platform::test::TempFolder* PlayerChoicesScreensTest::folder_ = nullptr;

// Many colours and a spread of light and dark: a drawn screen, not a cleared one.
void ExpectDrawn(const std::string& name, const PngFile& png) {
    std::set<int> colours;
    double sum = 0, squares = 0, n = 0;
    for (int y = 0; y < png.height; y += 4)
        for (int x = 0; x < png.width; x += 4) {
            const std::uint8_t* p = png.At(x, y);
            colours.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
            const double l = (0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2]) / 255.0;
            sum += l;
            squares += l * l;
            ++n;
        }
    EXPECT_GT(colours.size(), 40u) << name;
    EXPECT_GT(std::sqrt(squares / n - (sum / n) * (sum / n)), 0.04) << name;
}

// The mean difference of two pictures, from 0 to 1.
double Difference(const PngFile& a, const PngFile& b) {
    if (a.width != b.width || a.height != b.height) return 1.0;
    double sum = 0, n = 0;
    for (int y = 0; y < a.height; y += 2)
        for (int x = 0; x < a.width; x += 2) {
            const std::uint8_t* p = a.At(x, y);
            const std::uint8_t* q = b.At(x, y);
            for (int c = 0; c < 3; ++c) sum += std::abs(static_cast<int>(p[c]) - static_cast<int>(q[c])) / 255.0;
            n += 3;
        }
    return n > 0 ? sum / n : 0.0;
}

bool Shows(const json& line, const std::string& text) {
    for (const json& t : line["texts"])
        if (t.get<std::string>() == text) return true;
    return false;
}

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

void ExpectEveryShotDrawnAndInItsBoxes(const Walk& walk, const std::vector<std::string>& names) {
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
    const Walk walk = Play("choices", CHOICES);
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
    EXPECT_TRUE(Shows(walk.lines.at("typo"), "Copied"));
    EXPECT_TRUE(ShowsMatch(walk.lines.at("typo"), std::regex("This code (has a typo|names no road)\\.")));
    // Escape opened the settings, Space pressed Play: the stage was played by keys.
    EXPECT_TRUE(Shows(walk.lines.at("standard"), "LEVEL 1") || ShowsMatch(walk.lines.at("standard"), std::regex("LEVEL \\d+")));
    // Away: only the overlay takes presses.
    EXPECT_TRUE(Shows(walk.lines.at("paused"), "PAUSED"));
    ASSERT_EQ(walk.lines.at("paused")["buttons"].size(), 1u);
    EXPECT_EQ(walk.lines.at("paused")["buttons"][0]["name"], "Paused Overlay");
    // The chart: a row per skill that dealt damage, with its critical share and kills.
    const std::regex row("\\d+  \\d+% crit  \\d+ kills?");
    EXPECT_TRUE(ShowsMatch(walk.lines.at("report"), row));
    EXPECT_TRUE(ShowsMatch(walk.lines.at("report safe"), row));
    // The choices named on their buttons, and the safe palette's letters on its chips and the chart.
    EXPECT_TRUE(Shows(walk.lines.at("access"), "STANDARD COLOURS"));
    EXPECT_TRUE(Shows(walk.lines.at("access safe"), "COLOUR-BLIND SAFE"));
    EXPECT_TRUE(Shows(walk.lines.at("access safe"), "TEXT SIZE 150%"));
    EXPECT_TRUE(Shows(walk.lines.at("access safe"), "REDUCED MOTION"));
    EXPECT_TRUE(ShowsMatch(walk.lines.at("report safe"), std::regex("[A-Z]")));
    EXPECT_FALSE(ShowsMatch(walk.lines.at("report"), std::regex("[A-Z]")));
}

TEST_F(PlayerChoicesScreensTest, APracticeRoadFromTheCommandLineIsMarkedAndSpendsNothing) {
    const std::string code = Path::Model::RoadCode::EncodeGrouped(5);
    const Walk walk = Play("practice", PRACTICE, {"--road", code});
    ASSERT_EQ(walk.run.exitCode, 0) << walk.run.err;
    ExpectEveryShotDrawnAndInItsBoxes(walk, {"practice", "practice end", "menu after practice"});
    EXPECT_TRUE(ShowsMatch(walk.lines.at("practice"), std::regex("PRACTICE.*")));
    EXPECT_TRUE(Shows(walk.lines.at("practice end"), "PRACTICE"));
    // The menu's energy counter after the practice: a new player's full energy, nothing spent.
    EXPECT_TRUE(Shows(walk.lines.at("menu after practice"), "25"));
    EXPECT_TRUE(Shows(walk.lines.at("menu after practice"), "STAGE 1"));
}

}  // namespace
}  // namespace Tarvix::App::Test
