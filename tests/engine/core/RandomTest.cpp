#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <array>

using engine::core::Random;

namespace {

struct SeedCase {
    std::int32_t seed;
    std::array<std::uint32_t, 4> first;
};

class RandomSequence : public testing::TestWithParam<SeedCase> {};

TEST_P(RandomSequence, FirstFourDrawsMatchTheReferenceSequence) {
    Random::init(GetParam().seed);
    for (std::uint32_t expected : GetParam().first) EXPECT_EQ(Random::next(), expected);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomSequence,
                         testing::Values(SeedCase{0, {1900725526u, 1900725046u, 559298752u, 107093222u}},
                                         SeedCase{1678, {3763442849u, 3451576832u, 781594998u, 3765395859u}},
                                         SeedCase{-1, {110471304u, 1451848272u, 305508131u, 3111582328u}}));

struct MixedCase {
    std::int32_t seed;
    std::int32_t small;
    std::int32_t large;
    float unit;
};

class RandomMixedDraws : public testing::TestWithParam<MixedCase> {};

TEST_P(RandomMixedDraws, IntegerThenWideThenUnitDraws) {
    Random::init(GetParam().seed);
    EXPECT_EQ(Random::range(0, 14), GetParam().small);
    EXPECT_EQ(Random::range(1, 2147483647), GetParam().large);
    EXPECT_EQ(Random::value(), GetParam().unit) << "the unit draw is exact, not approximate";
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomMixedDraws,
                         testing::Values(MixedCase{1678, 5, 1304093187, 0.173384443f},
                                         MixedCase{1, 10, 199432973, 0.680983841f}));

TEST(Random, RangeNeverReturnsMaxAndEqualEndsGiveMin) {
    Random::init(42);
    for (int i = 0; i < 10000; ++i) {
        int v = Random::range(3, 7);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 7);
    }
    auto before = Random::state();
    EXPECT_EQ(Random::range(5, 5), 5);
    EXPECT_EQ(Random::state(), before) << "an empty range draws nothing";
}

TEST(Random, UnitDrawStaysInTheClosedUnitRange) {
    Random::init(99);
    for (int i = 0; i < 10000; ++i) {
        float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
}

TEST(Random, UnitDrawIsTheLow23BitsOverTheirMaximum) {
    // 8758679's first draw is 1493172223, whose low 23 bits are all set: the unit draw is exactly 1, so a
    // float range returns its maximum. Seed 0's first draw has low bits 4900118.
    Random::init(8758679);
    EXPECT_EQ(Random::next() & 0x7FFFFFu, 0x7FFFFFu);
    Random::init(8758679);
    EXPECT_EQ(Random::value(), 1.0f);
    Random::init(8758679);
    EXPECT_EQ(Random::range(2.0f, 5.0f), 5.0f);
    Random::init(0);
    EXPECT_EQ(Random::value(), 4900118.0f / 8388607.0f);
    EXPECT_EQ(Random::value(), 0.584082425f);
}

TEST(Random, FloatRangeIsAffineInTheUnitDraw) {
    Random::init(7);
    float unit = Random::value();
    Random::init(7);
    EXPECT_FLOAT_EQ(Random::range(-2.0f, 6.0f), -2.0f + 8.0f * unit);
}

}  // namespace
