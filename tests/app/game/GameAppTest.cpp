#include "app/game/GameApp.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "tests/app/cli/FailingOutput.h"
#include "tests/engine/platform/TempFolder.h"

namespace Tarvix::App::Test {
namespace {

struct HeadlessRun {
    int code;
    std::string out, err;
};

GameOptions HeadlessOptions(int seed, int frames) {
    GameOptions options;
    options.headless = true;
    options.seed = seed;
    options.frames = frames;
    return options;
}

HeadlessRun RunGame(const GameOptions& options) {
    std::ostringstream out, err;
    int code = GameApp(options).Run(out, err);
    return {code, out.str(), err.str()};
}

HeadlessRun Headless(int seed, int frames) { return RunGame(HeadlessOptions(seed, frames)); }

TEST(GameAppHeadless, PrintsOneStageLineForTheSeed) {
    HeadlessRun run = Headless(1, 120);
    ASSERT_EQ(run.code, 0) << run.err;
    nlohmann::json line = nlohmann::json::parse(run.out);
    EXPECT_EQ(line["stage"], 1);
    EXPECT_EQ(line["seed"], 1);
    EXPECT_EQ(line["result"], "running") << "two seconds are not enough to reach the end";
    EXPECT_EQ(line["frames"], 120);
}

TEST(GameAppHeadless, TheInitialSkillAimedAtTheSerpentWinsTheFirstStage) {
    HeadlessRun run = Headless(1, 36000);
    ASSERT_EQ(run.code, 0) << run.err;
    nlohmann::json line = nlohmann::json::parse(run.out);
    EXPECT_EQ(line["result"], "win");
    EXPECT_EQ(line["destroyed"], 10);
    EXPECT_EQ(line["kills"], 10);
    EXPECT_LT(line["frames"].get<int>(), 36000);
    // Only the initial skill fights, and all the serpent's health went to it.
    EXPECT_GT(line["damage"]["Sling Stones"].get<int>(), 0);
    EXPECT_EQ(line["damage"]["Fire Ring"], 0);
}

TEST(GameAppHeadless, PlaysTheStartStage) {
    GameOptions options = HeadlessOptions(1, 120);
    options.startStage = 4;
    HeadlessRun run = RunGame(options);
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(nlohmann::json::parse(run.out)["stage"], 4);
}

TEST(GameAppHeadless, ASeedWithoutAValidRoadIsRefused) {
    HeadlessRun run = Headless(23, 60);  // the first seed above 0 whose route is too short
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "tarvix: seed 23 gives no valid road; a stage never starts on it\n");
}

// Where no game window can open, no picture can be drawn: a screenshot run must not end with 0.
TEST(GameAppScreenshot, IsRefusedWhereNoGameWindowCanOpen) {
    engine::platform::test::TempFolder folder;
    // No display for this test, whatever the machine running it has.
    std::optional<std::string> display, wayland;
    if (const char* d = std::getenv("DISPLAY")) display = d;
    if (const char* w = std::getenv("WAYLAND_DISPLAY")) wayland = w;
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    for (bool headless : {false, true}) {
        GameOptions options = HeadlessOptions(1, 3);
        options.headless = headless;
        options.screenshot = (folder / "shot.png").string();
        HeadlessRun run = RunGame(options);
        EXPECT_EQ(run.code, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, headless ? "tarvix: --screenshot needs the game window (--headless runs without one); no picture "
                                      "was written\n"
                                    : "tarvix: --screenshot needs the game window (no display (DISPLAY is not set)); no "
                                      "picture was written\n");
        EXPECT_FALSE(std::filesystem::exists(folder / "shot.png"));
    }
    if (display) setenv("DISPLAY", display->c_str(), 1);
    if (wayland) setenv("WAYLAND_DISPLAY", wayland->c_str(), 1);
}

class GameAppDataDir : public testing::Test {
protected:
    HeadlessRun WithDataDir(const std::string& dir) {
        GameOptions options = HeadlessOptions(1, 2);
        options.dataDir = dir;
        return RunGame(options);
    }
    void ExpectRefused(const std::string& dir, const std::string& reason) {
        HeadlessRun run = WithDataDir(dir);
        EXPECT_EQ(run.code, 2) << dir;
        EXPECT_EQ(run.out, "") << dir;
        EXPECT_EQ(run.err, "tarvix: --data-dir: " + reason + "\n") << dir;
    }
    engine::platform::test::TempFolder folder;
};

// The checks themselves are tested with PrepareDataFolder; here, that the game runs them and stops.
TEST_F(GameAppDataDir, AMissingFolderIsCreated) {
    std::filesystem::path wanted = folder / "new" / "data";
    HeadlessRun run = WithDataDir(wanted.string());
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(std::filesystem::is_directory(wanted));
    EXPECT_TRUE(std::filesystem::is_empty(wanted)) << "the write check leaves nothing behind";
}

TEST_F(GameAppDataDir, AnEmptyNameIsRefused) { ExpectRefused("", "the folder name is empty"); }

TEST_F(GameAppDataDir, AFileIsRefused) {
    std::ofstream(folder / "taken") << "a file";
    ExpectRefused((folder / "taken").string(), "'" + (folder / "taken").string() + "' is a file, not a folder");
}

TEST(GameAppOutput, AStageLineThatCannotBeWrittenEndsWithOne) {
    for (FailingOutput::When when : {FailingOutput::When::Writing, FailingOutput::When::Flushing}) {
        FailingOutput out(when);
        std::ostringstream err;
        EXPECT_EQ(GameApp(HeadlessOptions(1, 2)).Run(out, err), 1);
        EXPECT_EQ(err.str(), "tarvix: could not write the output; what was printed is incomplete\n");
    }
}

}  // namespace
}  // namespace Tarvix::App::Test
