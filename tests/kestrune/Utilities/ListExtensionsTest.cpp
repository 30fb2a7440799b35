/*
 * Checks shuffling a list in place and splitting a total into growing shares. The shuffle tests
 * depend on the generator behind Random, which is shared static state: each one seeds it first,
 * then compares the list, the generator's state or both with a replay from the same starting
 * point. A change in the number or order of draws therefore fails even if the list is still well
 * mixed. The share tests need no generator and check size, ratio and sum.
 */
#include "kestrune/Utilities/ListExtensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "engine/core/Random.h"

using engine::core::Random;
using Kestrune::Utilities::ListExtensions;

namespace {

class ShuffleDraws : public testing::TestWithParam<int> {};

// Replays Fisher-Yates from the back with the bounds m, m - 1, ..., 2 and compares list and generator.
TEST_P(ShuffleDraws, SwapsFromTheBackWithOneDrawPerElementButTheFirst) {
    // The list's length; 0 and 1 are the cases in which the loop below makes no draw.
    const int size = GetParam();
    std::vector<int> list(static_cast<std::size_t>(size));
    std::iota(list.begin(), list.end(), 0);
    std::vector<int> expected = list;

    Random::init(77);
    // For size 3 this swaps index range(0, 3) with index 2, then index range(0, 2) with index 1.
    // The upper bound has to be exclusive, or the index would run past the end.
    for (int n = size; n > 1; --n) std::swap(expected[static_cast<std::size_t>(Random::range(0, n))], expected[n - 1]);
    Random::State after = Random::state();

    Random::init(77);
    ListExtensions::Shuffle(list);
    EXPECT_EQ(list, expected);
    EXPECT_EQ(Random::state(), after);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ShuffleDraws, testing::Values(0, 1, 2, 3, 18));

TEST(Shuffle, AnyElementType) {
    std::vector<std::string> words{"a", "b", "c", "d"};
    Random::init(3);
    ListExtensions::Shuffle(words);
    std::vector<std::string> sorted = words;
    std::sort(sorted.begin(), sorted.end());
    // Sorting undoes the order, so this holds only if no element was lost or doubled.
    EXPECT_EQ(sorted, (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST(Shuffle, ShortListsDrawNothingOrOnce) {
    Random::init(5);
    Random::State start = Random::state();
    std::vector<int> one{9};
    ListExtensions::Shuffle(one);
    EXPECT_EQ(Random::state(), start);

    std::vector<int> two{1, 2};
    ListExtensions::Shuffle(two);
    // The one-element shuffle left the state at start, so going back there repeats the single draw
    // made for two elements.
    Random::setState(start);
    std::int32_t k = Random::range(0, 2);
    // A draw of 0 swaps the two; a draw of 1 swaps the last element with itself and leaves the
    // order.
    EXPECT_EQ(two, k == 0 ? (std::vector<int>{2, 1}) : (std::vector<int>{1, 2}));
}

TEST(Distribute, GeometricSharesAddUpToTheTotal) {
    // The old entry must not survive: the result has exactly three shares. With growth 2 the
    // weights are 1, 2 and 4, which sum to 7.
    std::vector<float> shares{5.0f};
    ListExtensions::Distribute(shares, 100.0f, 3, 2.0f);
    ASSERT_EQ(shares.size(), 3u);
    EXPECT_FLOAT_EQ(shares[0], 100.0f / 7.0f);
    EXPECT_FLOAT_EQ(shares[1], 200.0f / 7.0f);
    EXPECT_FLOAT_EQ(shares[2], 400.0f / 7.0f);
    // Each share is divided by the sum first, then scaled.
    EXPECT_EQ(shares[1], 2.0f / 7.0f * 100.0f);
}

TEST(Distribute, SlowGrowthOverManyParts) {
    std::vector<float> shares;
    ListExtensions::Distribute(shares, 1000.0f, 20, 1.02f);
    ASSERT_EQ(shares.size(), 20u);
    float sum = 0.0f;
    for (std::size_t i = 1; i < shares.size(); ++i) EXPECT_NEAR(shares[i] / shares[i - 1], 1.02f, 1e-5f);
    for (float share : shares) sum += share;
    EXPECT_NEAR(sum, 1000.0f, 1e-2f);
}

TEST(Distribute, NoPartsLeavesTheListEmpty) {
    for (int parts : {0, -3}) {
        std::vector<float> shares{1.0f, 2.0f};
        ListExtensions::Distribute(shares, 50.0f, parts, 2.0f);
        EXPECT_TRUE(shares.empty()) << parts;
    }
    std::vector<float> whole;
    ListExtensions::Distribute(whole, 50.0f, 1, 2.0f);
    EXPECT_EQ(whole, std::vector<float>{50.0f});
}

}  // namespace
