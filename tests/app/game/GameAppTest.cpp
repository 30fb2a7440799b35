#include "app/game/GameApp.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

namespace Tarvix::App::Test {
namespace {

struct HeadlessRun {
    int code;
    std::string out, err;
};

HeadlessRun Headless(int seed, int frames) {
    GameOptions options;
    options.headless = true;
    options.seed = seed;
    options.frames = frames;
    std::ostringstream out, err;
    int code = GameApp(options).Run(out, err);
    return {code, out.str(), err.str()};
}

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

TEST(GameAppHeadless, ASeedWithoutAValidRoadIsRefused) {
    HeadlessRun run = Headless(23, 60);  // the first seed above 0 whose route is too short
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "tarvix: seed 23 gives no valid road; a stage never starts on it\n");
}

}  // namespace
}  // namespace Tarvix::App::Test
