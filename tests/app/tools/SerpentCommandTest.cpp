/*
 * Runs the serpent command inside the test process, with string streams for its output and errors,
 * and checks the exit code, the one line of JSON and the messages. Serpent() makes a run and
 * OneLine() turns a successful one into JSON. The main test compares that JSON with a serpent
 * spawned in SerpentSceneFixture from the same stage and seed. The exit codes expected here are 0
 * for a printed serpent or the help, 1 for content that cannot be read and 2 for a refused command
 * line.
 */
#include "app/tools/SerpentCommand.h"

#include <filesystem>
#include <fstream>

#include "tests/app/content/ScopedAssetsFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/SerpentSceneFixture.h"
#include "tarvix/Serpent/Controller/HealthManager.h"
#include "tarvix/Serpent/Controller/Segment.h"

namespace Tarvix::App::Test {
namespace {

struct CommandRun {
    int code;
    std::string out;
    std::string err;
};

CommandRun Serpent(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    int code = RunSerpentCommand(args, out, err);
    return {code, out.str(), err.str()};
}

// The checks are EXPECT because gtest's ASSERT macros need a function that returns void. Parsing
// therefore goes ahead after a failed run too, and empty output then makes the parser throw, which
// also fails the test.
nlohmann::json OneLine(const CommandRun& run) {
    EXPECT_EQ(run.code, 0) << run.err;
    // Output that lacks its closing newline counts 0 and fails just as a second line would.
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
    return nlohmann::json::parse(run.out);
}

TEST(SerpentCommand, PrintsTheSerpentOfAStageStart) {
    const int stage = 6;
    const int seed = 1678;
    nlohmann::json line = OneLine(Serpent({"--stage", "6", "--seed", "1678"}));
    EXPECT_EQ(line["stage"], stage);
    EXPECT_EQ(line["seed"], seed);

    // The same serpent as a stage start in the game scene, segment by segment behind the head.
    SerpentSceneFixture scene(seed);
    EXPECT_EQ(line["total"], scene.config->HealthStrategy->GetHealthByStage(stage));
    scene.Spawn(stage);
    std::vector<SerpentSceneFixture::SegmentPtr> spawned = scene.Destroyable();
    // This has to stop the test on a mismatch, since the loop below uses one index for both lists.
    ASSERT_EQ(line["segments"].size(), spawned.size());
    ASSERT_EQ(spawned.size(), static_cast<std::size_t>(scene.config->NumberOfSegments));
    // A second health list built from the same strategy, stage, count and seed repeats the
    // command's draws. The loop must take exactly one value per segment, in order from the head,
    // or every later comparison is out of step.
    Serpent::Controller::HealthManager shares(scene.config->HealthStrategy);
    shares.InitializeHealthList(stage, scene.config->NumberOfSegments, seed);
    std::map<std::string, int> perKind;
    for (std::size_t i = 0; i < spawned.size(); ++i) {
        const nlohmann::json& entry = line["segments"][i];
        const auto& kind = *spawned[i]->SegmentConfig();
        EXPECT_EQ(entry["kind"], kind.Name()) << i;
        EXPECT_EQ(entry["defence"], SerpentContent::DefenceName(kind)) << i;
        int drawn = shares.GetRandomHealth();
        EXPECT_EQ(entry["drawn"], drawn) << i;
        // The product is cut to a whole number and then raised to at least 1. With a multiplier of
        // 0.5, a drawn 7 would give 3, and a drawn 1 would give 0 and so end as 1.
        EXPECT_EQ(entry["health"], std::max(1, static_cast<int>(kind.HealthMultiplier() * static_cast<float>(drawn)))) << i;
        perKind[kind.Name()] += 1;
    }
    // Indexing the map adds a 0 for a kind that was never drawn, so an absent kind passes the
    // limit.
    for (const char* special : {"Armoured", "Evasive", "Regenerating", "Shielded"})
        EXPECT_LE(perKind[special], scene.config->SpecialSegmentLimitByType) << special;
}

TEST(SerpentCommand, TheSameStageAndSeedGiveTheSameSerpent) {
    // The two runs give their options in opposite order, so this also holds the command to
    // ignoring that order.
    CommandRun first = Serpent({"--seed", "424242", "--stage", "9"});
    CommandRun again = Serpent({"--stage", "9", "--seed", "424242"});
    EXPECT_EQ(first.out, again.out);
    EXPECT_NE(Serpent({"--stage", "9", "--seed", "424243"}).out, first.out);
}

TEST(SerpentCommand, DefencesByStage) {
    struct Case {
        const char* stage;
        std::vector<std::string> allowed;
    };
    // The lists are upper bounds: a defence outside its stage's list fails, while a listed one
    // that this seed does not draw is no failure.
    const Case cases[] = {
        {"1", {"none"}},
        {"2", {"none", "reduction"}},
        {"5", {"none", "reduction", "dodge", "regeneration", "shield"}},
    };
    for (const Case& c : cases) {
        nlohmann::json line = OneLine(Serpent({"--stage", c.stage, "--seed", "77"}));
        for (const auto& entry : line["segments"])
            EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), entry["defence"].get<std::string>()), c.allowed.end())
                << c.stage << ": " << entry;
    }
}

TEST(SerpentCommand, SegmentsOverrideTheConfiguredNumber) {
    // 0 is a valid count and gives an empty segment list, not an error.
    for (int count : {0, 1, 3, 25}) {
        nlohmann::json line = OneLine(Serpent({"--stage", "3", "--seed", "5", "--segments", std::to_string(count)}));
        ASSERT_EQ(line["segments"].size(), static_cast<std::size_t>(count));
        int sum = 0;
        for (const auto& entry : line["segments"]) sum += entry["drawn"].get<int>();
        // Without segments the sum is 0 whatever the total, so there is nothing to compare.
        if (count > 0) {
            // Each share is a whole number and may lose a fraction below 1, so the allowed gap
            // grows with the count. If 10 were split into three even shares, they would be 3 + 3 +
            // 3 = 9, which is 1 short and within the 3 allowed.
            EXPECT_NEAR(sum, line["total"].get<int>(), count) << "shares add up to the total, less truncation";
        }
    }
}

TEST(SerpentCommand, ASeedWithoutAValidRoadIsStillShownWithAWarning) {
    // The seed is searched for upwards from 1 with the scene's own path generator, so the test
    // still finds a fitting one when the road rules change.
    int invalid = 1;
    SerpentSceneFixture scene;
    while (scene.game.pathGenerator->IsPathValid(invalid)) ++invalid;
    CommandRun run = Serpent({"--stage", "1", "--seed", std::to_string(invalid)});
    EXPECT_EQ(run.code, 0);
    // The warning belongs on the error stream; on the output it would break the JSON parsed next.
    EXPECT_NE(run.err.find("seed " + std::to_string(invalid) + " gives no valid road"), std::string::npos) << run.err;
    EXPECT_EQ(nlohmann::json::parse(run.out)["segments"].size(), static_cast<std::size_t>(scene.config->NumberOfSegments));
}

TEST(SerpentCommand, BadCommandLinesAreRefused) {
    struct Case {
        std::vector<std::string> args;
        std::string reason;
    };
    // Each reason is a fragment looked for anywhere in the error text. The first case lacks both
    // options and expects the stage to be named. 99999999999 does not fit a 32-bit int, and the
    // segment cases sit one step outside each end of 0 to 10000.
    const Case cases[] = {
        {{}, "no stage given"},
        {{"--stage", "1"}, "no seed given"},
        {{"--seed", "1"}, "no stage given"},
        {{"--stage", "0", "--seed", "1"}, "--stage: \"0\" is not a whole number of at least 1"},
        {{"--stage", "-3", "--seed", "1"}, "--stage: \"-3\" is not a whole number of at least 1"},
        {{"--stage", "0x2", "--seed", "1"}, "--stage: \"0x2\" is not a whole number of at least 1"},
        {{"--stage", "two", "--seed", "1"}, "\"two\" is not a whole number"},
        {{"--stage", "1", "--seed", "12abc"}, "\"12abc\" is not a whole number"},
        {{"--stage", "1", "--seed", "99999999999"}, "--seed: \"99999999999\" is not a whole number from -2147483648 to 2147483647"},
        {{"--stage", "1", "--seed", ""}, "is not a whole number"},
        {{"--stage", "1", "--seed"}, "--seed needs a value"},
        {{"--stage", "1", "--stage", "2", "--seed", "1"}, "--stage given twice"},
        {{"--stage", "1", "--seed", "1", "--segments", "-1"}, "--segments: \"-1\" is not a whole number from 0 to 10000"},
        {{"--stage", "1", "--seed", "1", "--segments", "10001"}, "--segments: \"10001\" is not a whole number from 0 to 10000"},
        {{"--stage", "1", "--seed", "1", "--colour", "red"}, "unknown option \"--colour\""},
    };
    for (const Case& c : cases) {
        CommandRun run = Serpent(c.args);
        EXPECT_EQ(run.code, 2);
        EXPECT_TRUE(run.out.empty());
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("usage: tarvix-tools serpent"), std::string::npos);
    }
}

TEST(SerpentCommand, ABrokenAssetIsReportedNotACrash) {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "tarvix-serpent-command-broken-asset";
    std::filesystem::create_directories(folder / "serpent");
    {
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the command reads it. The JSON stops after the colon, which leaves a value missing.
        std::ofstream(folder / "serpent" / "serpent.json") << "{ \"numberOfSegments\": ";
    }
    ScopedAssetsFolder assets(folder.string());
    CommandRun run = Serpent({"--stage", "1", "--seed", "1"});
    // These checks are EXPECT so that a failure still reaches the removal of the folder at the
    // end.
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.out.empty());
    EXPECT_NE(run.err.find("serpent: "), std::string::npos);
    EXPECT_NE(run.err.find("malformed JSON"), std::string::npos) << run.err;
    std::filesystem::remove_all(folder);
}

// Help that was asked for goes to the output with code 0, whereas the usage shown after a refused
// command line goes to the errors with code 2.
TEST(SerpentCommand, HelpIsPrintedOnRequest) {
    CommandRun run = Serpent({"--help"});
    EXPECT_EQ(run.code, 0);
    EXPECT_NE(run.out.find("--segments K"), std::string::npos);
}

}  // namespace
}  // namespace Tarvix::App::Test
