/*
 * Starts the built tools program as a child process and checks its exit code and error text. Each
 * listed command runs twice with the same arguments, first on the full device and then on the null
 * device, so a failure of the first run alone comes from writing. A separate test covers a missing
 * or unknown command.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/cli/ProgramRun.h"

namespace Tarvix::App::Test {
namespace {

struct ToolRun {
    const char* name;
    std::vector<std::string> args;
    // The name expected before the colon in the error message; for a bare --help it is the
    // program's own.
    const char* command;
};
// gtest finds this function by argument lookup and prints the case's name when it fails.
void PrintTo(const ToolRun& c, std::ostream* os) { *os << c.name; }

class ToolsProgramOutput : public testing::TestWithParam<ToolRun> {};

// The built tarvix-tools program, with its standard output on a device where every write fails.
TEST_P(ToolsProgramOutput, AFullStandardOutputEndsWithOne) {
    ProgramRun full = ProgramRun::Start(TARVIX_TOOLS_PROGRAM, GetParam().args, "/dev/full");
    EXPECT_EQ(full.code, 1);
    // The whole error text is compared, so any additional message fails too.
    EXPECT_EQ(full.err, std::string(GetParam().command) + ": could not write the output; what was printed is incomplete\n");

    ProgramRun fine = ProgramRun::Start(TARVIX_TOOLS_PROGRAM, GetParam().args, "/dev/null");
    EXPECT_EQ(fine.code, 0) << fine.err;
    EXPECT_EQ(fine.err, "");
}

// The lambda makes the name the last part of the test's name, so names must be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Commands, ToolsProgramOutput,
                         testing::Values(ToolRun{"Road", {"road", "--seed", "1"}, "road"},
                                         ToolRun{"RoadRange", {"road", "--range", "1", "50"}, "road"},
                                         ToolRun{"RoadField", {"road", "--field"}, "road"},
                                         ToolRun{"RoadHelp", {"road", "--help"}, "road"},
                                         ToolRun{"Serpent", {"serpent", "--stage", "1", "--seed", "1"}, "serpent"},
                                         ToolRun{"Help", {"--help"}, "tarvix-tools"}),
                         [](const testing::TestParamInfo<ToolRun>& info) { return std::string(info.param.name); });

TEST(ToolsProgram, WithoutAKnownCommandItShowsTheUsageAndEndsWithTwo) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{}, std::vector<std::string>{"roads"}}) {
        ProgramRun run = ProgramRun::Start(TARVIX_TOOLS_PROGRAM, args, "/dev/null");
        EXPECT_EQ(run.code, 2);
        // rfind from position 0 can match only at the start, so this tests a prefix.
        EXPECT_EQ(run.err.rfind("usage: tarvix-tools road", 0), 0u) << run.err;
    }
}

}  // namespace
}  // namespace Tarvix::App::Test
