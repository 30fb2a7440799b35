/*
 * Feeds argument lists to GameCommandLine::Parse and checks what comes back: filled options, or no
 * options and an exit code. Accepted input is checked field by field, for given values, defaults,
 * range ends and policy words. Refused input is checked by its whole error text, so a change of
 * wording or of a limit has to be made here too. Help is the third outcome: no options either, but
 * code 0 and its text on the output.
 */
#include "app/game/GameCommandLine.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace Tarvix::App::Test {
namespace {

// What one call returned and printed. Exactly one of two things is of use in parsed: options when
// the program should go on, exitCode when it should stop.
struct ParseRun {
    GameCommandLine::Parsed parsed;
    std::string out, err;
};

// The streams are local to the call, so the texts of one case never mix with those of another.
ParseRun Parse(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    GameCommandLine::Parsed parsed = GameCommandLine::Parse(args, out, err);
    return {parsed, out.str(), err.str()};
}

TEST(GameCommandLine, ReadsEveryOption) {
    // The values differ from the defaults checked in the next test, so an option that was read but
    // not stored would show. For example, speed is 3 here and 1 by default, and cards is random
    // here and best by default.
    ParseRun run = Parse({"--headless", "--seed", "16", "--frames", "90", "--data-dir", "/tmp/d", "--screenshot", "a.png",
                          "--stages", "7", "--max-sim-seconds", "600", "--speed", "3", "--cards", "random", "--ads", "skip",
                          "--upgrades", "greedy", "--cloud", "redis://10.0.0.5:6380", "--check-host", "example.org",
                          "--start-stage", "4"});
    // options is empty after a refusal, so the test has to stop here before the reference below is
    // taken.
    ASSERT_TRUE(run.parsed.options) << run.err;
    const GameOptions& options = *run.parsed.options;
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.seed, 16);
    EXPECT_EQ(options.frames, 90);
    EXPECT_EQ(options.dataDir, "/tmp/d");
    EXPECT_EQ(options.screenshot, "a.png");
    EXPECT_EQ(options.stages, 7);
    EXPECT_EQ(options.startStage, 4);
    EXPECT_EQ(options.maxSimSeconds, 600);
    EXPECT_EQ(options.autoplay.speed, 3);
    EXPECT_EQ(options.autoplay.cards, CardPolicy::Random);
    EXPECT_EQ(options.autoplay.ads, AdsMode::Skip);
    EXPECT_EQ(options.autoplay.upgrades, UpgradePolicy::Greedy);
    EXPECT_EQ(options.autoplay.seed, 16u) << "the autoplayer's own choices follow the seed";
    EXPECT_EQ(options.services.cloud, engine::platform::services::CloudBackend::Redis);
    // The single address given to --cloud is split: the part before the last colon becomes the
    // host and 6380 the port.
    EXPECT_EQ(options.services.redis.host, "10.0.0.5");
    EXPECT_EQ(options.services.redis.port, 6380);
    EXPECT_EQ(options.services.EffectiveCheckHost(), "example.org");
    EXPECT_EQ(run.err, "");
}

TEST(GameCommandLine, DefaultsWithoutOptions) {
    ParseRun run = Parse({});
    ASSERT_TRUE(run.parsed.options);
    const GameOptions& options = *run.parsed.options;
    EXPECT_FALSE(options.headless);
    // Zero stands for a seed that was not given. The option takes numbers from 1 up, so a user
    // cannot type this value; startStage below works the same way.
    EXPECT_EQ(options.seed, 0);
    // These limits are optional values and not zeros, so the game can tell that no limit was asked
    // for.
    EXPECT_FALSE(options.frames);
    EXPECT_EQ(options.stages, 1);
    EXPECT_EQ(options.startStage, 0);
    EXPECT_FALSE(options.maxSimSeconds);
    EXPECT_EQ(options.autoplay.speed, 1);
    EXPECT_EQ(options.autoplay.cards, CardPolicy::Best);
    EXPECT_EQ(options.autoplay.ads, AdsMode::Watch);
    EXPECT_EQ(options.autoplay.upgrades, UpgradePolicy::None);
    EXPECT_FALSE(options.dataDir);
    EXPECT_FALSE(options.screenshot);
}

TEST(GameCommandLine, TheRangeEndsAreTaken) {
    ParseRun low = Parse({"--seed", "1", "--frames", "1", "--stages", "1", "--speed", "1", "--max-sim-seconds", "1"});
    ASSERT_TRUE(low.parsed.options) << low.err;
    EXPECT_EQ(low.parsed.options->seed, 1);
    // The highest seed is one below the largest 32-bit signed integer, 2147483647. The highest
    // number of seconds still fits that type when counted in frames: 35791394 * 60 = 2147483640,
    // while one second more would give 2147483700 and overflow.
    ParseRun high = Parse({"--seed", "2147483646", "--frames", "2000000000", "--stages", "1000000", "--speed", "3",
                           "--max-sim-seconds", "35791394"});
    ASSERT_TRUE(high.parsed.options) << high.err;
    EXPECT_EQ(high.parsed.options->seed, 2147483646);
    EXPECT_EQ(high.parsed.options->frames, 2000000000);
    EXPECT_EQ(high.parsed.options->stages, 1000000);
    EXPECT_EQ(high.parsed.options->autoplay.speed, 3);
    EXPECT_EQ(high.parsed.options->maxSimSeconds, 35791394);
}

TEST(GameCommandLine, EveryPolicyHasItsWord) {
    const std::pair<const char*, CardPolicy> cards[] = {
        {"first", CardPolicy::First}, {"random", CardPolicy::Random}, {"best", CardPolicy::Best}};
    // Each word is parsed on its own, since giving an option twice is refused.
    for (const auto& [word, policy] : cards) EXPECT_EQ(Parse({"--cards", word}).parsed.options->autoplay.cards, policy);
    const std::pair<const char*, AdsMode> ads[] = {{"watch", AdsMode::Watch}, {"skip", AdsMode::Skip}, {"none", AdsMode::None}};
    for (const auto& [word, mode] : ads) EXPECT_EQ(Parse({"--ads", word}).parsed.options->autoplay.ads, mode);
    const std::pair<const char*, UpgradePolicy> upgrades[] = {{"none", UpgradePolicy::None}, {"greedy", UpgradePolicy::Greedy}};
    for (const auto& [word, policy] : upgrades)
        EXPECT_EQ(Parse({"--upgrades", word}).parsed.options->autoplay.upgrades, policy);
    // An empty host is a valid value with a meaning of its own, unlike an empty seed, which is
    // refused below.
    ParseRun embedded = Parse({"--cloud", "embedded", "--check-host", ""});
    ASSERT_TRUE(embedded.parsed.options) << embedded.err;
    EXPECT_EQ(embedded.parsed.options->services.cloud, engine::platform::services::CloudBackend::Embedded);
    EXPECT_EQ(embedded.parsed.options->services.EffectiveCheckHost(), "") << "an empty host turns the check off";
}

struct Refused {
    std::vector<std::string> args;
    std::string message;  // the whole of the standard error
};

TEST(GameCommandLine, RefusesWithTheReasonAndCodeTwo) {
    // The shared endings of the messages hold the limits, so a changed range is edited once here
    // and again in the test of the range ends.
    const std::string seeds = " is not a whole number from 1 to 2147483646\n";
    const std::string frames = " is not a whole number from 1 to 2000000000\n";
    const std::string help = "Run with --help for the options.\n";
    // The numbers must be plain decimal from the first character to the last: "12x", " 5", "0x10"
    // and "1e3" are refused and not cut down to the part that can be read. Others lie one step
    // outside a range, such as 2147483647 for the seed. The last three are wrong in form, with a
    // value missing, an unknown option or a repeated one, and only these add the pointer to
    // --help.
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
        {{"--frames", "2000000001"}, "tarvix: --frames: \"2000000001\"" + frames},
        {{"--stages", "0"}, "tarvix: --stages: \"0\" is not a whole number from 1 to 1000000\n"},
        {{"--start-stage", "0"}, "tarvix: --start-stage: \"0\" is not a whole number from 1 to 1000000\n"},
        {{"--max-sim-seconds", "0"}, "tarvix: --max-sim-seconds: \"0\" is not a whole number from 1 to 35791394\n"},
        {{"--speed", "4"}, "tarvix: --speed: \"4\" is not a whole number from 1 to 3\n"},
        {{"--cards", "worst"}, "tarvix: --cards: \"worst\" is not first, random or best\n"},
        {{"--ads", "sometimes"}, "tarvix: --ads: \"sometimes\" is not watch, skip or none\n"},
        {{"--upgrades", "all"}, "tarvix: --upgrades: \"all\" is not none or greedy\n"},
        {{"--check-host", "a b"}, "tarvix: --check-host: \"a b\" is not a host name\n"},
        {{"--frames", "1e3"}, "tarvix: --frames: \"1e3\"" + frames},
        {{"--seed"}, "tarvix: --seed: 1 required S missing\n" + help},
        {{"--fast"}, "tarvix: The following argument was not expected: --fast\n" + help},
        {{"--seed", "1", "--seed", "2"}, "tarvix: --seed: At Most 1 required but received 2\n" + help},
    };
    for (const Refused& c : cases) {
        ParseRun run = Parse(c.args);
        EXPECT_FALSE(run.parsed.options);
        // With no options to go on with, this is the code the program should end with. The output
        // must stay empty so that a script reading it never takes an error for a result.
        EXPECT_EQ(run.parsed.exitCode, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.message);
    }
}

TEST(GameCommandLine, HelpGoesToTheOutputAndEndsWithZero) {
    ParseRun run = Parse({"--help"});
    EXPECT_FALSE(run.parsed.options);
    EXPECT_EQ(run.parsed.exitCode, 0);
    // Looks for two fragments only, so the rest of the help text can be reworded without touching
    // this test.
    EXPECT_NE(run.out.find("Usage: tarvix"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("--screenshot FILE"), std::string::npos) << run.out;
    EXPECT_EQ(run.err, "");
}

}  // namespace
}  // namespace Tarvix::App::Test
