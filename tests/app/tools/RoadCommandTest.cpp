/*
 * Runs the road command inside the test process and compares its JSON output with roads computed
 * another way. Road collects the exit code and both streams, Lines parses one JSON object per
 * output line, and ExpectRoad compares such an object with a PathCoordinates result float by
 * float. The expected road comes mostly from a slow exhaustive search, whose large seed range is
 * split into shards. The remaining tests cover the field printout, the digits of the numbers, the
 * state of the shared random generator and the refusal of bad arguments.
 */
#include <cstdio>
#include <cstdlib>
#include "app/tools/RoadCommand.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

#include "app/tools/DefaultRoadBounds.h"
#include "engine/core/Random.h"
#include "kestrune/PathGenerator/Model/PathCoordinates.h"
#include "tarvix/PointGenerator/Spawner/GridSpawner.h"
#include "tests/kestrune/PointGenerator/Sorter/ExhaustiveLongestPath.h"

using engine::math::Vector3;
using Kestrune::PathGenerator::Model::PathCoordinates;
using Tarvix::App::DefaultRoadBounds;
using Tarvix::App::RunRoadCommand;
using Tarvix::PointGenerator::Spawner::GridSpawner;

namespace {

struct CommandRun {
    int code;
    std::string out;
    std::string err;
};

// Output and errors go to separate streams, so a test can demand that one of them stays empty.
CommandRun Road(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    int code = RunRoadCommand(args, out, err);
    return {code, out.str(), err.str()};
}

// A line that is not JSON makes parse throw, which fails the calling test. The line break at the
// end of the text yields no extra empty entry.
std::vector<nlohmann::json> Lines(const std::string& text) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// Narrows the parsed numbers to float, the type the road was generated in, so that an exact
// comparison makes sense.
Vector3 Point(const nlohmann::json& xyz) { return {xyz[0].get<float>(), xyz[1].get<float>(), xyz[2].get<float>()}; }

// The printed road reads back to exactly the generated single-precision values.
void ExpectRoad(const nlohmann::json& line, int seed, const PathCoordinates::Result& road) {
    EXPECT_EQ(line["seed"].get<int>(), seed);
    // A road counts as valid from 10 points on. One of 9 points is still printed, but with valid
    // set to false.
    EXPECT_EQ(line["valid"].get<bool>(), road.route.size() >= 10u) << seed;
    EXPECT_TRUE(Point(line["start"]).ExactlyEquals(road.config.StartPoint)) << seed;
    EXPECT_TRUE(Point(line["end"]).ExactlyEquals(road.config.EndPoint)) << seed;
    // The loop indexes both routes by the same counter, so a difference in length has to end the
    // check first.
    ASSERT_EQ(line["route"].size(), road.route.size()) << seed;
    for (std::size_t i = 0; i < road.route.size(); ++i)
        EXPECT_TRUE(Point(line["route"][i]).ExactlyEquals(road.route[i])) << seed << " point " << i;
}

TEST(RoadCommand, PrintsOneLinePerSeedInOrder) {
    // Repeated options add up in the order given, and a range includes both its ends: 3, then 10
    // to 12, then -7. The negative value must be taken as a seed and not as an option.
    CommandRun run = Road({"--seed", "3", "--range", "10", "12", "--seed", "-7"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(run.err.empty());
    std::vector<nlohmann::json> lines = Lines(run.out);
    std::vector<int> seeds;
    for (const nlohmann::json& line : lines) seeds.push_back(line["seed"].get<int>());
    EXPECT_EQ(seeds, (std::vector<int>{3, 10, 11, 12, -7}));
    // Looks at the raw text, because parsed JSON would not reveal the order of the fields or added
    // spaces.
    EXPECT_NE(run.out.find("{\"seed\":3,\"valid\":"), std::string::npos);
}

// Seeds 1 to 2000 in shards that can run side by side; the literal search is slow.
class RoadCommandAgreement : public testing::TestWithParam<int> {};

// Has to divide 2000 evenly; otherwise the division that sets the number of shards would drop the
// last seeds.
constexpr int SHARD_SEEDS = 250;

TEST_P(RoadCommandAgreement, WithTheExhaustiveSearchOverTheGameField) {
    // Shard 0 covers seeds 1 to 250 and shard 7 covers 1751 to 2000.
    const int first = 1 + GetParam() * SHARD_SEEDS;
    CommandRun run = Road({"--range", std::to_string(first), std::to_string(first + SHARD_SEEDS - 1)});
    ASSERT_EQ(run.code, 0) << run.err;
    std::vector<nlohmann::json> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(SHARD_SEEDS));
    for (int i = 0; i < SHARD_SEEDS; ++i)
        ExpectRoad(lines[static_cast<std::size_t>(i)], first + i,
                   ExhaustiveSearch::Road(first + i, DefaultRoadBounds::Min(), DefaultRoadBounds::Max(),
                                          &GridSpawner::Create));
}

// testing::Range leaves out its end, so 2000 / 250 = 8 gives the shards 0 to 7.
INSTANTIATE_TEST_SUITE_P(Seeds1To2000, RoadCommandAgreement, testing::Range(0, 2000 / SHARD_SEEDS));

// Zero and both limits of a 32-bit int, where negating or adding to a seed could overflow.
TEST(RoadCommand, ExtremeSeedsAgreeWithTheExhaustiveSearch) {
    CommandRun run = Road({"--seed", "0", "--seed", "2147483647", "--seed", "-2147483648"});
    ASSERT_EQ(run.code, 0) << run.err;
    std::vector<nlohmann::json> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 3u);
    for (const nlohmann::json& line : lines) {
        int seed = line["seed"].get<int>();
        ExpectRoad(line, seed,
                   ExhaustiveSearch::Road(seed, DefaultRoadBounds::Min(), DefaultRoadBounds::Max(), &GridSpawner::Create));
    }
}

TEST(RoadCommand, SomeSeedsAreRejected) {
    CommandRun run = Road({"--range", "1", "200"});
    int valid = 0;
    // Counts both outcomes over 200 seeds, so a valid flag stuck at either value would fail one of
    // the bounds.
    for (const nlohmann::json& line : Lines(run.out)) valid += line["valid"].get<bool>() ? 1 : 0;
    EXPECT_GT(valid, 0);
    EXPECT_LT(valid, 200);
}

TEST(RoadCommand, GivenFieldAndPointCount) {
    CommandRun run = Road({"--seed", "5", "--min", "-3,0", "--max", "3,10", "--points", "9"});
    ASSERT_EQ(run.code, 0) << run.err;
    std::vector<nlohmann::json> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 1u);
    // A corner is given as x,z and its y is 0, so "-3,0" becomes {-3, 0, 0}. With at most 9 points
    // the road stays below the 10 needed to be valid.
    ExpectRoad(lines[0], 5, ExhaustiveSearch::Road(5, {-3, 0, 0}, {3, 0, 10}, &GridSpawner::Create, 9));
    EXPECT_LE(lines[0]["route"].size(), 9u);
}

TEST(RoadCommand, FieldPrintsTheMeasuredCorners) {
    CommandRun run = Road({"--field"});
    ASSERT_EQ(run.code, 0);
    nlohmann::json field = nlohmann::json::parse(run.out);
    EXPECT_TRUE(Point(field["min"]).ExactlyEquals(DefaultRoadBounds::Min()));
    EXPECT_TRUE(Point(field["max"]).ExactlyEquals(DefaultRoadBounds::Max()));
    // A top-down camera of size 8.241 on a 9:16 screen, inset by 1.2 and raised by 0.1 at the top.
    EXPECT_NEAR(DefaultRoadBounds::Min().x, -3.4355625f, 1e-5f);
    // The sums are 8.241 * 9 / 16 - 1.2 = 3.4355625 for x, -8.241 + 1.2 = -7.041 for the bottom
    // and 8.241 - 1.2 + 0.1 = 7.141 for the top.
    EXPECT_NEAR(DefaultRoadBounds::Min().z, -7.041f, 1e-5f);
    EXPECT_NEAR(DefaultRoadBounds::Max().z, 7.141f, 1e-5f);
}

TEST(RoadCommand, NumbersReadBackToTheSameFloat) {
    CommandRun run = Road({"--seed", "1"});
    ASSERT_EQ(run.code, 0);
    // The top row of the measured field needs all nine digits; six would print 7.141 and read back wrong.
    float top = PathCoordinates::Generate(1, DefaultRoadBounds::Min(), DefaultRoadBounds::Max(), &GridSpawner::Create)
                    .config.EndPoint.z;
    char nine[32], six[32];
    std::snprintf(nine, sizeof nine, "%.9g", static_cast<double>(top));
    std::snprintf(six, sizeof six, "%.6g", static_cast<double>(top));
    // Guards the test itself: if six digits already read back exactly, finding nine in the output
    // would prove nothing.
    ASSERT_NE(std::strtof(six, nullptr), top) << "the case must need more than six digits";
    // The comma before and the bracket after tie the match to a complete last coordinate, so a
    // longer number containing these digits cannot pass.
    EXPECT_NE(run.out.find(std::string(",") + nine + "]"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("e+"), std::string::npos);
}

TEST(RoadCommand, GenerationMatchesThePathCoordinatesAndLeavesTheGeneratorAsItDoes) {
    CommandRun run = Road({"--seed", "77"});
    // Taken before the direct Generate call, which works on the same shared generator. Read any
    // later, the state would be compared with itself.
    engine::core::Random::State afterTool = engine::core::Random::state();
    PathCoordinates::Result road =
        PathCoordinates::Generate(77, DefaultRoadBounds::Min(), DefaultRoadBounds::Max(), &GridSpawner::Create);
    EXPECT_EQ(engine::core::Random::state(), afterTool);
    ExpectRoad(Lines(run.out).at(0), 77, road);
}

// The complaint is only a fragment that the error text must contain, so the wording around it can
// change freely.
struct BadInput {
    const char* name;
    std::vector<std::string> args;
    const char* complaint;
};
void PrintTo(const BadInput& c, std::ostream* os) { *os << c.name; }


class RoadCommandRejects : public testing::TestWithParam<BadInput> {};

// The output must be empty even where a good seed stands before the bad argument, so the arguments
// have to be checked in full before the first road is printed.
TEST_P(RoadCommandRejects, WithAReasonAndCodeTwoAndNoRoads) {
    CommandRun run = Road(GetParam().args);
    EXPECT_EQ(run.code, 2);
    EXPECT_TRUE(run.out.empty()) << run.out;
    EXPECT_NE(run.err.find(GetParam().complaint), std::string::npos) << run.err;
}

// The seeds out of range lie just one past the limits of int. In FieldTooLarge each corner fits a
// float, whose largest value is about 3.4e38, but the width of 6e38 does not. Infinity and NaN are
// refused although common float parsers read them.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoadCommandRejects,
    testing::Values(
        BadInput{"NoSeed", {}, "no seed given"},
        BadInput{"NonNumericSeed", {"--seed", "abc"}, "\"abc\" is not a whole number"},
        BadInput{"SeedWithTrailingText", {"--seed", "12x"}, "\"12x\" is not a whole number"},
        BadInput{"FractionalSeed", {"--seed", "1.5"}, "\"1.5\" is not a whole number"},
        BadInput{"SeedAboveRange", {"--seed", "2147483648"}, "\"2147483648\" is not a whole number"},
        BadInput{"SeedBelowRange", {"--seed", "-2147483649"}, "\"-2147483649\" is not a whole number"},
        BadInput{"MissingSeedValue", {"--seed"}, "--seed needs a value"},
        BadInput{"MissingRangeEnd", {"--range", "1"}, "--range needs two values"},
        BadInput{"ReversedRange", {"--range", "5", "2"}, "the first seed is after the last"},
        BadInput{"RangeEndOutOfRange", {"--range", "1", "99999999999"}, "\"99999999999\" is not a whole number"},
        BadInput{"UnknownOption", {"--seed", "1", "--fast"}, "unknown option \"--fast\""},
        BadInput{"StrayValue", {"--seed", "1", "2"}, "unknown option \"2\""},
        BadInput{"ZeroPoints", {"--seed", "1", "--points", "0"}, "--points: \"0\""},
        BadInput{"NegativePoints", {"--seed", "1", "--points", "-4"}, "--points: \"-4\""},
        BadInput{"NonNumericPoints", {"--seed", "1", "--points", "many"}, "--points: \"many\""},
        BadInput{"MissingPointsValue", {"--seed", "1", "--points"}, "--points needs a value"},
        BadInput{"CornerWithoutComma", {"--seed", "1", "--min", "3", "--max", "4,4"}, "--min: \"3\" is not two"},
        BadInput{"NonNumericCorner", {"--seed", "1", "--min", "a,0", "--max", "4,4"}, "--min: \"a,0\""},
        BadInput{"CornerWithThreeValues", {"--seed", "1", "--min", "0,0,0", "--max", "4,4"}, "--min: \"0,0,0\""},
        BadInput{"InfiniteCorner", {"--seed", "1", "--min", "0,0", "--max", "inf,4"}, "--max: \"inf,4\""},
        BadInput{"NotANumberCorner", {"--seed", "1", "--min", "nan,0", "--max", "4,4"}, "--min: \"nan,0\""},
        BadInput{"MinOnly", {"--seed", "1", "--min", "0,0"}, "--min and --max go together"},
        BadInput{"ReversedX", {"--seed", "1", "--min", "4,0", "--max", "0,4"}, "--min must not exceed --max"},
        BadInput{"ReversedZ", {"--seed", "1", "--min", "0,4", "--max", "4,0"}, "--min must not exceed --max"},
        BadInput{"FieldTooLarge", {"--seed", "1", "--min", "-3e38,0", "--max", "3e38,1"}, "too large"},
        BadInput{"MissingMaxValue", {"--seed", "1", "--min", "0,0", "--max"}, "--max needs a value"}),
    [](const testing::TestParamInfo<BadInput>& info) { return std::string(info.param.name); });

// Asked-for help is a success, so it belongs in the normal output with code 0, unlike the
// complaints above.
TEST(RoadCommand, HelpGoesToTheOutput) {
    CommandRun run = Road({"--help"});
    EXPECT_EQ(run.code, 0);
    EXPECT_NE(run.out.find("usage: tarvix-tools road"), std::string::npos);
}

// Equal corners are not a reversed field. All points fall on one spot, which leaves a route of one
// point: too short to be valid, yet no error for the command.
TEST(RoadCommand, DegenerateFieldsStillGiveARoad) {
    CommandRun run = Road({"--seed", "1", "--min", "2,5", "--max", "2,5"});
    ASSERT_EQ(run.code, 0) << run.err;
    std::vector<nlohmann::json> lines = Lines(run.out);
    EXPECT_FALSE(lines.at(0)["valid"].get<bool>());
    EXPECT_EQ(lines.at(0)["route"].size(), 1u);
}

}  // namespace
