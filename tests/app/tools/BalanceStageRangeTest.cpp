/*
 * Checks a table of texts against StageRange::Parse, each with its expected bounds or with nullopt
 * for a refusal, and the wording of the message for a refused text.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/tools/balance/StageRange.h"

namespace Tarvix::App::Balance {
namespace {

struct RangeCase {
    const char* text;
    std::optional<std::pair<int, int>> range;
};

class StageRangeParse : public testing::TestWithParam<RangeCase> {};

TEST_P(StageRangeParse, ReadsOnlyTwoWholeStagesInOrder) {
    std::optional<StageRange> range = StageRange::Parse(GetParam().text);
    // Stops here when only one side has a value, so the comparisons below can dereference both.
    // When both are empty there are no bounds to compare.
    ASSERT_EQ(range.has_value(), GetParam().range.has_value()) << GetParam().text;
    if (range) {
        EXPECT_EQ(range->first, GetParam().range->first);
        EXPECT_EQ(range->last, GetParam().range->second);
    }
}

// Equal ends are a range of one stage. The largest int is accepted as an end, and one more is
// refused instead of wrapping round. Spaces, a plus sign, hexadecimal and a second pair of dots
// are refused too, so the whole text has to match.
INSTANTIATE_TEST_SUITE_P(
    Texts, StageRangeParse,
    testing::Values(RangeCase{"1..15", std::pair{1, 15}}, RangeCase{"3..3", std::pair{3, 3}},
                    RangeCase{"1..2147483647", std::pair{1, 2147483647}}, RangeCase{"5..3", std::nullopt},
                    RangeCase{"0..3", std::nullopt}, RangeCase{"-1..3", std::nullopt}, RangeCase{"1..", std::nullopt},
                    RangeCase{"..3", std::nullopt}, RangeCase{"..", std::nullopt}, RangeCase{"", std::nullopt},
                    RangeCase{"5", std::nullopt}, RangeCase{"1.3", std::nullopt}, RangeCase{"1...3", std::nullopt},
                    RangeCase{"1..3..5", std::nullopt}, RangeCase{"1-3", std::nullopt}, RangeCase{" 1..3", std::nullopt},
                    RangeCase{"1..3 ", std::nullopt}, RangeCase{"1 ..3", std::nullopt}, RangeCase{"+1..3", std::nullopt},
                    RangeCase{"0x1..3", std::nullopt}, RangeCase{"1..2147483648", std::nullopt},
                    RangeCase{"a..b", std::nullopt}));

TEST(StageRange, TheRefusalNamesTheOptionTheTextAndTheForm) {
    EXPECT_EQ(StageRange::Refusal("--stages", "5..3"),
              "--stages: \"5..3\" is not a range A..B of stages (whole numbers of at least 1, A not after B)");
}

}  // namespace
}  // namespace Tarvix::App::Balance
