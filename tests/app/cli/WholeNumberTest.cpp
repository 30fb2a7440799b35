/*
 * Pins down how WholeNumber reads text, what range it accepts and how it words a refusal, then
 * checks that three commands follow it for their --seed option. The first part is a table of texts
 * with the value expected from each. The last part uses WholeNumber itself as the yardstick: a
 * command must accept a text exactly when Parse does, and otherwise print the refusal.
 */
#include "app/cli/WholeNumber.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

#include "app/game/GameCommandLine.h"
#include "app/tools/RoadCommand.h"
#include "app/tools/SerpentCommand.h"

namespace Tarvix::App::Test {
namespace {

// One row of the table: `name` becomes part of the test's name, and an empty `value` means that
// the text must be refused.
struct Reading {
    const char* name;
    std::string text;
    std::optional<std::int32_t> value;
};
// GoogleTest finds this by argument-dependent lookup and shows the row's name in its messages
// instead of the struct's raw bytes.
void PrintTo(const Reading& c, std::ostream* os) { *os << c.name; }

class WholeNumberReads : public testing::TestWithParam<Reading> {};

TEST_P(WholeNumberReads, DecimalDigitsAndNothingElse) {
    EXPECT_EQ(WholeNumber().Parse(GetParam().text), GetParam().value) << '"' << GetParam().text << '"';
}

// The names must be unique and free of spaces and punctuation, as GoogleTest builds test names
// from them. EmbeddedNul passes its length of 2 because a string made from the bare literal would
// stop at the nul and be a plain "5", which is accepted.
INSTANTIATE_TEST_SUITE_P(
    Cases, WholeNumberReads,
    testing::Values(Reading{"Decimal", "42", 42}, Reading{"Zero", "0", 0}, Reading{"Negative", "-7", -7},
                    Reading{"NegativeZero", "-0", 0}, Reading{"LeadingZerosAreDecimal", "010", 10},
                    Reading{"Largest", "2147483647", 2147483647},
                    Reading{"Smallest", "-2147483648", WholeNumber::LOWEST},
                    Reading{"JustAboveTheLargest", "2147483648", std::nullopt},
                    Reading{"JustBelowTheSmallest", "-2147483649", std::nullopt},
                    Reading{"FarTooLarge", "99999999999999999999", std::nullopt},
                    Reading{"HexLooking", "0x10", std::nullopt}, Reading{"HexLookingUpperCase", "0X10", std::nullopt},
                    Reading{"Exponent", "1e3", std::nullopt}, Reading{"Fraction", "1.5", std::nullopt},
                    Reading{"Grouped", "1,000", std::nullopt}, Reading{"Plus", "+5", std::nullopt},
                    Reading{"LeadingSpace", " 5", std::nullopt}, Reading{"TrailingSpace", "5 ", std::nullopt},
                    Reading{"Tab", "\t5", std::nullopt}, Reading{"Empty", "", std::nullopt},
                    Reading{"MinusAlone", "-", std::nullopt}, Reading{"TrailingJunk", "12abc", std::nullopt},
                    Reading{"Word", "abc", std::nullopt}, Reading{"EmbeddedNul", std::string("5\0", 2), std::nullopt}),
    [](const testing::TestParamInfo<Reading>& info) { return std::string(info.param.name); });

// The bounds themselves, 1 and 10, are read; their neighbours 0 and 11 are refused although they
// are well-formed numbers.
TEST(WholeNumber, KeepsToItsRangeBothEndsIncluded) {
    constexpr WholeNumber range(1, 10);
    EXPECT_EQ(range.Parse("0"), std::nullopt);
    EXPECT_EQ(range.Parse("1"), 1);
    EXPECT_EQ(range.Parse("10"), 10);
    EXPECT_EQ(range.Parse("11"), std::nullopt);
    EXPECT_EQ(range.Parse("-1"), std::nullopt);
}

TEST(WholeNumber, RefusalsNameTheOptionTheTextAndTheRange) {
    EXPECT_EQ(WholeNumber().Refusal("--seed", "0x10"),
              "--seed: \"0x10\" is not a whole number from -2147483648 to 2147483647");
    // With only a lower bound given, the message says "at least 1" rather than naming the largest
    // int as the upper end.
    EXPECT_EQ(WholeNumber(1).Refusal("--points", "0"), "--points: \"0\" is not a whole number of at least 1");
    // The quotes keep an empty text visible in the message.
    EXPECT_EQ(WholeNumber(0, 10000).Refusal("--segments", ""), "--segments: \"\" is not a whole number from 0 to 10000");
}

// Every program reads a number alike: what one takes, the others take; what one refuses, the others refuse
// with the same words.
class EveryCommandReadsTheSeedAlike : public testing::TestWithParam<std::string> {};

TEST_P(EveryCommandReadsTheSeedAlike, GameRoadAndSerpent) {
    const std::string& text = GetParam();
    // Decides the expected outcome for all three commands, so a text such as "99999999999" counts
    // as a refusal just as "abc" does.
    const bool number = WholeNumber(1, 2147483646).Parse(text).has_value();
    // Stops short of the bounds, so the comparison covers the option, the text and the wording but
    // not the range each command prints.
    const std::string refusal = "--seed: \"" + text + "\" is not a whole number from ";

    std::ostringstream out, err;
    GameCommandLine::Parsed game = GameCommandLine::Parse({"--seed", text}, out, err);
    EXPECT_EQ(game.options.has_value(), number) << err.str();
    if (game.options) {
        // Reached only for accepted texts, so stoi has a number to read; it reads base 10, so
        // "010" must give seed 10, not 8.
        EXPECT_EQ(game.options->seed, std::stoi(text));
    }
    // Holds in both directions: the refusal must appear for a bad text and must be absent for a
    // good one.
    EXPECT_EQ(err.str().find(refusal) != std::string::npos, !number) << err.str();

    std::ostringstream roadOut, roadErr;
    // The tools are judged by their return value, where 0 stands for an accepted seed.
    int road = RunRoadCommand({"--seed", text}, roadOut, roadErr);
    EXPECT_EQ(road == 0, number) << roadErr.str();
    EXPECT_EQ(roadErr.str().find(refusal) != std::string::npos, !number) << roadErr.str();

    std::ostringstream serpentOut, serpentErr;
    // A valid --stage goes along, so that the seed is what decides the outcome.
    int serpent = RunSerpentCommand({"--stage", "1", "--seed", text}, serpentOut, serpentErr);
    EXPECT_EQ(serpent == 0, number) << serpentErr.str();
    EXPECT_EQ(serpentErr.str().find(refusal) != std::string::npos, !number) << serpentErr.str();
}

// Of these only "16" and "010" are accepted. No name generator is passed, so GoogleTest numbers
// the cases; texts like " 5" could not serve as test names.
INSTANTIATE_TEST_SUITE_P(Texts, EveryCommandReadsTheSeedAlike,
                         testing::Values("16", "0x10", "010", " 5", "5 ", "", "abc", "12x", "+5", "1.5",
                                         "99999999999"));

}  // namespace
}  // namespace Tarvix::App::Test
