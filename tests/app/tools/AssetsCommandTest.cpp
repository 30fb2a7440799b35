/*
 * Runs the assets command in process on a temporary copy of the shipped assets, which a test
 * damages by editing one JSON value, and compares the exit code and both streams. The tests hold
 * the command to three codes: 0 for clean assets and for help, 1 for problems found or output that
 * could not be written, 2 for a bad command line. Problems belong on the output, usage errors on
 * the error stream. The last test starts the built program, because a real device behind standard
 * output can't be had in process.
 */
#include "app/tools/AssetsCommand.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/content/AssetsFolder.h"
#include "tests/app/cli/FailingOutput.h"
#include "tests/app/cli/ProgramRun.h"
#include "tests/app/content/ScopedAssetsFolder.h"
#include "tests/engine/platform/TempFolder.h"

namespace Tarvix::App::Test {
namespace {

using nlohmann::json;

struct CommandRun {
    int code;
    std::string out;
    std::string err;
};

CommandRun Assets(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    int code = RunAssetsCommand(args, out, err);
    return {code, out.str(), err.str()};
}

// A copy of the shipped assets to break.
class AssetsCommandTest : public testing::Test {
protected:
    engine::platform::test::TempFolder folder;
    // Initialised from folder, so it has to stay declared after it.
    std::string dir = folder.path().string();

    // The framework builds a new fixture for each test, so an edit never reaches the next test or
    // the shipped files.
    void SetUp() override { std::filesystem::copy(AssetsFolder::Default(), folder.path(), std::filesystem::copy_options::recursive); }

    // The input stream is a temporary that closes before the file is opened again and truncated.
    // Indexing a JSON object with an absent key creates it, so a mistyped key in a change adds a
    // member and raises no error here.
    void Edit(const std::string& file, const std::function<void(json&)>& change) const {
        json value = json::parse(std::ifstream(folder / file));
        change(value);
        std::ofstream(folder / file) << value.dump(2);
    }
    std::string In(const std::string& file) const { return (folder / file).string(); }
};

TEST_F(AssetsCommandTest, ShippedAssetsHaveNoProblem) {
    CommandRun run = Assets({"check", dir});
    EXPECT_EQ(run.code, 0) << run.out;
    EXPECT_EQ(run.out, "no problems in " + dir + "\n");
    EXPECT_EQ(run.err, "");
}

TEST_F(AssetsCommandTest, PrintsEveryProblemThenTheSummary) {
    Edit("serpent/serpent.json", [](json& j) {
        j["numberOfSegments"] = -1;
        // Stage 1 has 2000000000, which still fits the limit of 2147483647; stage 2 has 2000000000
        // + 1000000000 = 3000000000 and is the first to pass it, so the message names stage 2.
        j["healthStrategy"] = {{"kind", "linear"}, {"startValue", 2000000000}, {"increment", 1000000000}};
    });
    Edit("upgrades/upgrades.json", [](json& j) { j["cards"][1]["cardId"] = 1; });
    CommandRun run = Assets({"check", dir});
    EXPECT_EQ(run.code, 1);
    // Compared as a whole, so the order of the files, the order of problems within a file and the
    // counts are all fixed: two problems in one file and one in another make 3 in 2.
    EXPECT_EQ(run.out, In("serpent/serpent.json") + ": numberOfSegments: must be from 1 to 500, not -1\n" +
                           In("serpent/serpent.json") +
                           ": healthStrategy: stage 2 would have a total health of 3000000000; every stage from 1 to 999 "
                           "needs one from 1 to 2147483647\n" +
                           In("upgrades/upgrades.json") + ": cards[1].cardId: card id 1 is already the id of cards[0]\n" +
                           "3 problems in 2 files of " + dir + "\n");
    EXPECT_EQ(run.err, "");
}

TEST_F(AssetsCommandTest, WithoutAFolderItChecksTheGamesAssets) {
    Edit("skills/fire_ring.json", [](json& j) { j["cooldown"] = 0; });
    ScopedAssetsFolder chosen(dir);
    CommandRun run = Assets({"check"});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out, In("skills/fire_ring.json") + ": cooldown: must be from 0.05 to 3600, not 0\n1 problem in 1 file of " + dir + "\n");
}

// The asset's own text reaches the terminal without its control characters.
TEST_F(AssetsCommandTest, ControlCharactersOfTheAssetAreEscaped) {
    // The hex escape ends at the bracket, which is no hex digit, so the value starts with one real
    // ESC byte. The expected text further down has a backslash followed by x1b instead.
    Edit("skills/sling_stones.json", [](json& j) { j["damageType"] = "\x1b[2Jacid"; });
    CommandRun run = Assets({"check", dir});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out.find('\x1b'), std::string::npos);
    EXPECT_NE(run.out.find("unknown damage type \"\\x1b[2Jacid\""), std::string::npos) << run.out;
}

TEST(AssetsCommand, ABadCommandLineEndsWithTwo) {
    engine::platform::test::TempFolder folder;
    std::ofstream(folder / "file") << "{}";
    // In order: no subcommand, an unknown one, one folder too many, a path that doesn't exist, and
    // a path that is a file.
    const std::vector<std::vector<std::string>> lines = {
        {}, {"list"}, {"check", "a", "b"}, {"check", (folder / "missing").string()}, {"check", (folder / "file").string()}};
    for (const auto& args : lines) {
        CommandRun run = Assets(args);
        EXPECT_EQ(run.code, 2) << testing::PrintToString(args);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.rfind("assets: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find("usage: tarvix-tools assets check [DIR]"), std::string::npos) << run.err;
    }
    // Only the first line is compared, since the usage text follows it.
    const std::string missing = Assets({"check", (folder / "missing").string()}).err;
    EXPECT_EQ(missing.substr(0, missing.find('\n') + 1), "assets: " + (folder / "missing").string() + " is not a folder\n");
}

TEST(AssetsCommand, HelpGoesToTheOutput) {
    CommandRun run = Assets({"--help"});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out.rfind("usage: tarvix-tools assets check [DIR]\n", 0), 0u);
}

TEST(AssetsCommand, AnOutputThatCannotBeWrittenEndsWithOne) {
    // A buffered stream may take every write and fail only when flushed, so both moments are
    // tried. The shipped assets have no problem, so the 1 can come only from the output.
    for (FailingOutput::When when : {FailingOutput::When::Writing, FailingOutput::When::Flushing}) {
        FailingOutput out(when);
        std::ostringstream err;
        EXPECT_EQ(RunAssetsCommand({"check", AssetsFolder::Default().string()}, out, err), 1);
        EXPECT_EQ(err.str(), "assets: could not write the output; what was printed is incomplete\n");
    }
}

// The built program, with its standard output on a device where every write fails.
TEST(AssetsCommand, TheProgramChecksItsOutput) {
    ProgramRun full = ProgramRun::Start(TARVIX_TOOLS_PROGRAM, {"assets", "check"}, "/dev/full");
    EXPECT_EQ(full.code, 1);
    EXPECT_EQ(full.err, "assets: could not write the output; what was printed is incomplete\n");
    // The control run: the same command on a device that takes everything ends with 0, so the 1
    // above comes from the device.
    ProgramRun fine = ProgramRun::Start(TARVIX_TOOLS_PROGRAM, {"assets", "check"}, "/dev/null");
    EXPECT_EQ(fine.code, 0) << fine.err;
    EXPECT_EQ(fine.err, "");
}

}  // namespace
}  // namespace Tarvix::App::Test
