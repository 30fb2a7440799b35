#include "app/game/GameCommandLine.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace Tarvix::App::Test {
namespace {

struct ParseRun {
    GameCommandLine::Parsed parsed;
    std::string out, err;
};

ParseRun Parse(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    GameCommandLine::Parsed parsed = GameCommandLine::Parse(args, out, err);
    return {parsed, out.str(), err.str()};
}

TEST(GameCommandLine, ReadsEveryOption) {
    ParseRun run = Parse({"--headless", "--seed", "16", "--frames", "90", "--data-dir", "/tmp/d", "--screenshot", "a.png",
                          "--start-stage", "7"});
    ASSERT_TRUE(run.parsed.options) << run.err;
    const GameOptions& options = *run.parsed.options;
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.seed, 16);
    EXPECT_EQ(options.frames, 90);
    EXPECT_EQ(options.dataDir, "/tmp/d");
    EXPECT_EQ(options.screenshot, "a.png");
    EXPECT_EQ(options.startStage, 7);
    EXPECT_EQ(run.err, "");
}

TEST(GameCommandLine, DefaultsWithoutOptions) {
    ParseRun run = Parse({});
    ASSERT_TRUE(run.parsed.options);
    EXPECT_FALSE(run.parsed.options->headless);
    EXPECT_EQ(run.parsed.options->seed, 0);
    EXPECT_EQ(run.parsed.options->frames, 36000);
    EXPECT_FALSE(run.parsed.options->dataDir);
    EXPECT_FALSE(run.parsed.options->screenshot);
    EXPECT_EQ(run.parsed.options->startStage, 1);
}

TEST(GameCommandLine, TheRangeEndsAreTaken) {
    ParseRun low = Parse({"--seed", "1", "--frames", "1"});
    ASSERT_TRUE(low.parsed.options) << low.err;
    EXPECT_EQ(low.parsed.options->seed, 1);
    ParseRun high = Parse({"--seed", "2147483646", "--frames", "100000000"});
    ASSERT_TRUE(high.parsed.options) << high.err;
    EXPECT_EQ(high.parsed.options->seed, 2147483646);
    EXPECT_EQ(high.parsed.options->frames, 100000000);
}

struct Refused {
    std::vector<std::string> args;
    std::string message;  // the whole of the standard error
};

TEST(GameCommandLine, RefusesWithTheReasonAndCodeTwo) {
    const std::string seeds = " is not a whole number from 1 to 2147483646\n";
    const std::string frames = " is not a whole number from 1 to 100000000\n";
    const std::string help = "Run with --help for the options.\n";
    const Refused cases[] = {
        {{"--seed", "0x10"}, "tarvix: --seed: \"0x10\"" + seeds},
        {{"--seed", "abc"}, "tarvix: --seed: \"abc\"" + seeds},
        {{"--seed", "12x"}, "tarvix: --seed: \"12x\"" + seeds},
        {{"--seed", " 5"}, "tarvix: --seed: \" 5\"" + seeds},
        {{"--seed", "0"}, "tarvix: --seed: \"0\"" + seeds},
        {{"--seed", "2147483647"}, "tarvix: --seed: \"2147483647\"" + seeds},
        {{"--seed", "-3"}, "tarvix: --seed: \"-3\"" + seeds},
        {{"--seed", ""}, "tarvix: --seed: \"\"" + seeds},
        {{"--frames", "0"}, "tarvix: --frames: \"0\"" + frames},
        {{"--frames", "100000001"}, "tarvix: --frames: \"100000001\"" + frames},
        {{"--frames", "1e3"}, "tarvix: --frames: \"1e3\"" + frames},
        {{"--start-stage", "0"}, "tarvix: --start-stage: \"0\" is not a whole number of at least 1\n"},
        {{"--start-stage", "2.5"}, "tarvix: --start-stage: \"2.5\" is not a whole number of at least 1\n"},
        {{"--seed"}, "tarvix: --seed: 1 required N missing\n" + help},
        {{"--fast"}, "tarvix: The following argument was not expected: --fast\n" + help},
        {{"--seed", "1", "--seed", "2"}, "tarvix: --seed: At Most 1 required but received 2\n" + help},
    };
    for (const Refused& c : cases) {
        ParseRun run = Parse(c.args);
        EXPECT_FALSE(run.parsed.options);
        EXPECT_EQ(run.parsed.exitCode, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.message);
    }
}

TEST(GameCommandLine, HelpGoesToTheOutputAndEndsWithZero) {
    ParseRun run = Parse({"--help"});
    EXPECT_FALSE(run.parsed.options);
    EXPECT_EQ(run.parsed.exitCode, 0);
    EXPECT_NE(run.out.find("Usage: tarvix"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("--screenshot FILE"), std::string::npos) << run.out;
    EXPECT_EQ(run.err, "");
}

}  // namespace
}  // namespace Tarvix::App::Test
