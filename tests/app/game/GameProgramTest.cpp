/*
 * Starts the built program as a separate process and checks its real exit code and error text,
 * which the tests that call GameApp directly do not reach. Each run sends its standard output to a
 * device.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/cli/ProgramRun.h"
#include "tests/engine/platform/TempFolder.h"

namespace Tarvix::App::Test {
namespace {

// The built tarvix program, with its standard output on a device where every write fails.
TEST(GameProgram, AFullStandardOutputEndsWithOne) {
    engine::platform::test::TempFolder data;
    const std::vector<std::string> args = {"--headless", "--stages", "1", "--data-dir", data.path().string()};
    ProgramRun full = ProgramRun::Start(TARVIX_GAME_PROGRAM, args, "/dev/full");
    EXPECT_EQ(full.code, 1);
    EXPECT_EQ(full.err, "tarvix: could not write the output; what was printed is incomplete\n");

    // The same arguments with a device that accepts every write: code 0 here shows that the 1
    // above came from the output alone.
    ProgramRun fine = ProgramRun::Start(TARVIX_GAME_PROGRAM, args, "/dev/null");
    EXPECT_EQ(fine.code, 0) << fine.err;
    EXPECT_EQ(fine.err, "");
}

TEST(GameProgram, RefusalsEndWithTwo) {
    const std::vector<std::vector<std::string>> refused = {
        {"--screenshot", "/dev/null/shot.png", "--frames", "3"}, {"--seed", "0x10"}, {"--data-dir", ""}};
    for (const std::vector<std::string>& args : refused) {
        ProgramRun run = ProgramRun::Start(TARVIX_GAME_PROGRAM, args, "/dev/null");
        EXPECT_EQ(run.code, 2) << args[0];
        // Searching backwards from position 0 can match only at the start, so this checks the
        // prefix and leaves the reason open.
        EXPECT_EQ(run.err.rfind("tarvix: ", 0), 0u) << run.err;
    }
}

}  // namespace
}  // namespace Tarvix::App::Test
