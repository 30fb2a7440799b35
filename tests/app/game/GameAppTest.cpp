/*
 * Runs GameApp inside the test process with string streams in place of the standard output and
 * error, then checks the exit code and both texts. A stage played gives one line of JSON on the
 * output, and a refusal or an early stop gives its reason on the error stream. The codes told
 * apart are 0 for a finished run, 1 for output that could not be written, 2 for a refusal and
 * OUT_OF_TIME when the frames run out. The record lives in the data folder, so runs that share a
 * folder continue one another and runs that must not be linked need separate folders.
 */
#include "app/game/GameApp.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "tests/app/cli/FailingOutput.h"
#include "tests/engine/platform/TempFolder.h"

namespace Tarvix::App::Test {
namespace {

struct HeadlessRun {
    int code;
    std::string out, err;

    // Parses the output afresh on each call and throws on a line that is not JSON, so stray text
    // on the output fails the test. The break after the last line adds no empty entry.
    std::vector<nlohmann::json> Lines() const {
        std::vector<nlohmann::json> lines;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
};

// Headless runs keep their record in a folder of their own, never in the player's.
class GameAppTest : public testing::Test {
protected:
    // Every call within one test names the same folder, so a second run with these options finds
    // the record the first one left.
    GameOptions Headless(int stages) const {
        GameOptions options;
        options.headless = true;
        options.stages = stages;
        options.dataDir = data.path().string();
        return options;
    }
    // Builds a new GameApp each time, so what one run passes to the next can only come through the
    // data folder.
    static HeadlessRun Run(const GameOptions& options) {
        std::ostringstream out, err;
        int code = GameApp(options).Run(out, err);
        return {code, out.str(), err.str()};
    }
    engine::platform::test::TempFolder data;
};

TEST_F(GameAppTest, PlaysTheStagesAskedForWithOneLineEach) {
    HeadlessRun run = Run(Headless(2));
    // Stops here on a failed run, with its error text shown, before the lines are counted and
    // indexed.
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.err, "");
    std::vector<nlohmann::json> lines = run.Lines();
    ASSERT_EQ(lines.size(), 2u) << run.out;
    // A new record starts on the default record's stage and seed; stage 1 is won by the autoplayer.
    EXPECT_EQ(lines[0]["stage"], 1);
    EXPECT_EQ(lines[0]["seed"], 1678);
    EXPECT_EQ(lines[0]["result"], "win");
    EXPECT_EQ(lines[1]["stage"], 2);
    for (const char* key : {"stage", "seed", "result", "destroyed", "segments", "gold", "gold_earned", "energy", "level",
                            "sim_seconds", "frames", "damage", "kills"})
        EXPECT_TRUE(lines[0].contains(key)) << key;
}

// However fast the record's store answers, a new record with the same options plays the same stages.
TEST_F(GameAppTest, TheSameOptionsOnANewRecordPlayTheSameStages) {
    GameOptions options = Headless(3);
    // Random card choices make this the stricter check: they too have to repeat from one run to
    // the next.
    options.autoplay.cards = CardPolicy::Random;
    HeadlessRun first = Run(options);
    ASSERT_EQ(first.code, 0) << first.err;
    // A second folder is needed because the first now holds a record, from which the next run
    // would go on instead of starting anew.
    engine::platform::test::TempFolder other;
    options.dataDir = other.path().string();
    HeadlessRun second = Run(options);
    ASSERT_EQ(second.code, 0) << second.err;
    EXPECT_EQ(first.out, second.out);
}

TEST_F(GameAppTest, ANewRecordStartsOnTheSeedAskedFor) {
    GameOptions options = Headless(1);
    options.seed = 5;
    HeadlessRun run = Run(options);
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_EQ(run.Lines().size(), 1u);
    EXPECT_EQ(run.Lines()[0]["seed"], 5);
}

TEST_F(GameAppTest, ANewRecordStartsAtTheStageAskedForAndASavedOneKeepsItsOwn) {
    GameOptions options = Headless(1);
    options.startStage = 4;
    HeadlessRun first = Run(options);
    ASSERT_EQ(first.code, 0) << first.err;
    ASSERT_EQ(first.Lines().size(), 1u);
    EXPECT_EQ(first.Lines()[0]["stage"], 4);
    // The folder now holds a saved record, so this 9 must have no effect. The second run plays
    // stage 5 if stage 4 was won, and stage 4 again if it was lost.
    options.startStage = 9;
    HeadlessRun second = Run(options);
    ASSERT_EQ(second.code, 0) << second.err;
    ASSERT_EQ(second.Lines().size(), 1u);
    EXPECT_EQ(second.Lines()[0]["stage"], first.Lines()[0]["result"] == "win" ? 5 : 4);
}

TEST_F(GameAppTest, ASeedWithoutAValidRoadIsRefused) {
    GameOptions options = Headless(1);
    options.seed = 23;  // the first seed above 0 whose route is too short
    HeadlessRun run = Run(options);
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "tarvix: seed 23 gives no valid road; a stage never starts on it\n");
}

TEST_F(GameAppTest, StagesLeftUnplayedWhenTheFramesRunOutEndWithThree) {
    GameOptions options = Headless(3);
    // At 60 frames to the simulated second this is 120 / 60 = 2 seconds, the figure in the
    // expected message. It is too short to finish the first stage, so no stage line is printed and
    // all 3 stages count as asked for.
    options.frames = 120;
    HeadlessRun run = Run(options);
    EXPECT_EQ(run.code, GameApp::OUT_OF_TIME);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "tarvix: stopped after 120 frames (2 simulated seconds) with 3 stages asked for; raise --max-sim-seconds or "
              "--frames\n");
}

// Where no game window can open, no picture can be drawn: a screenshot run must not end with 0.
TEST_F(GameAppTest, AScreenshotIsRefusedWhereNoGameWindowCanOpen) {
    // No display for this test, whatever the machine running it has.
    std::optional<std::string> display, wayland;
    // Copied into a string because the pointer from getenv may no longer be valid once the
    // variable is unset.
    if (const char* d = std::getenv("DISPLAY")) display = d;
    if (const char* w = std::getenv("WAYLAND_DISPLAY")) wayland = w;
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    // Both ways of having no window are refused with code 2, but each gives its own reason: the
    // missing display, or the headless option itself.
    for (bool headless : {false, true}) {
        GameOptions options = Headless(1);
        options.headless = headless;
        options.frames = 3;
        options.screenshot = (data / "shot.png").string();
        HeadlessRun run = Run(options);
        EXPECT_EQ(run.code, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, headless ? "tarvix: --screenshot needs the game window (--headless runs without one); no picture "
                                      "was written\n"
                                    : "tarvix: --screenshot needs the game window (no display (DISPLAY is not set)); no "
                                      "picture was written\n");
        EXPECT_FALSE(std::filesystem::exists(data / "shot.png"));
    }
    // The environment belongs to the whole process, so later tests would see the change. A
    // variable that was not set before stays unset and does not become an empty one. The checks
    // above use EXPECT, which carries on after a failure; an ASSERT would return before this
    // point.
    if (display) setenv("DISPLAY", display->c_str(), 1);
    if (wayland) setenv("WAYLAND_DISPLAY", wayland->c_str(), 1);
}

class GameAppDataDir : public GameAppTest {
protected:
    HeadlessRun WithDataDir(const std::string& dir) {
        GameOptions options = Headless(1);
        // Two frames are too few to finish a stage, so a folder that is accepted shows itself by
        // OUT_OF_TIME and a refused one by 2.
        options.frames = 2;
        options.dataDir = dir;
        return Run(options);
    }
    void ExpectRefused(const std::string& dir, const std::string& reason) {
        HeadlessRun run = WithDataDir(dir);
        EXPECT_EQ(run.code, 2) << dir;
        EXPECT_EQ(run.out, "") << dir;
        EXPECT_EQ(run.err, "tarvix: --data-dir: " + reason + "\n") << dir;
    }
};

// The checks themselves are tested with PrepareDataFolder; here, that the game runs them and stops, and that the
// folder it was given is where its stores live.
TEST_F(GameAppDataDir, AMissingFolderIsCreatedAndHoldsTheStores) {
    // Neither of the two levels exists yet, so the parent has to be created as well.
    std::filesystem::path wanted = data / "new" / "data";
    HeadlessRun run = WithDataDir(wanted.string());
    EXPECT_EQ(run.code, GameApp::OUT_OF_TIME) << run.err;
    EXPECT_TRUE(std::filesystem::is_regular_file(wanted / "settings.db"));
    EXPECT_TRUE(std::filesystem::is_regular_file(wanted / "cloud.db"));
}

TEST_F(GameAppDataDir, AnEmptyNameIsRefused) { ExpectRefused("", "the folder name is empty"); }

TEST_F(GameAppDataDir, AFileIsRefused) {
    std::ofstream(data / "taken") << "a file";
    ExpectRefused((data / "taken").string(), "'" + (data / "taken").string() + "' is a file, not a folder");
}

TEST_F(GameAppTest, AStageLineThatCannotBeWrittenEndsWithOne) {
    // A stream may accept text and fail only when flushed, so both moments have to end with code 1
    // and the same message.
    for (FailingOutput::When when : {FailingOutput::When::Writing, FailingOutput::When::Flushing}) {
        FailingOutput out(when);
        std::ostringstream err;
        EXPECT_EQ(GameApp(Headless(1)).Run(out, err), 1);
        EXPECT_EQ(err.str(), "tarvix: could not write the output; what was printed is incomplete\n");
    }
}

}  // namespace
}  // namespace Tarvix::App::Test
