/*
 * Pins the random generator to exact sequences: raw draws for given seeds, then the integer, unit
 * and float draws derived from them. Tests seed through init and then draw, and since each draw
 * advances the state, the order of calls is part of what is checked. The later tests run
 * generators on several threads to show that seeding and drawing on one thread leave another
 * thread's sequence untouched.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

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
    // The expected values follow from the raw draws of the same seed. For 1678, 3763442849 % 14 =
    // 5 gives the small one, and 3451576832 % 2147483646 + 1 = 1304093187 the large one. Changing
    // the order of these calls changes all the results.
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
    // Comparing the state catches a wasted draw that the returned 5 would not show, and which
    // would shift all later draws.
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
    // The second draw, 1900725046, is 480 below the first, so its low bits are 4899638, and
    // 4899638 / 8388607 gives this value.
    EXPECT_EQ(Random::value(), 0.584082425f);
}

TEST(Random, FloatRangeIsAffineInTheUnitDraw) {
    Random::init(7);
    float unit = Random::value();
    // Seeding again makes the float range use up the same draw as unit did, so the two can be
    // compared.
    Random::init(7);
    EXPECT_FLOAT_EQ(Random::range(-2.0f, 6.0f), -2.0f + 8.0f * unit);
}

}  // namespace

namespace {

// The draws a world makes while it builds a road and a serpent, after seeding: integers, a wide seed draw, units.
std::vector<float> Draws() {
    std::vector<float> draws;
    for (int i = 0; i < 200; ++i) {
        draws.push_back(static_cast<float>(Random::range(0, 14)));
        // The cast rounds wide values to float precision. Runs with equal draws still give equal
        // vectors, because the rounding is the same.
        draws.push_back(static_cast<float>(Random::range(1, 2147483647)));
        draws.push_back(Random::value());
    }
    return draws;
}

TEST(Random, ThreadsSeededAlikeDrawAlike) {
    Random::init(1678);
    const std::vector<float> alone = Draws();
    std::vector<float> first, second;
    std::atomic<int> ready{0};
    auto run = [&ready](std::vector<float>& out) {
        Random::init(1678);
        // Both threads must have seeded before either draws. With a state shared between threads,
        // the overlapping draws would then disturb each other and differ from the run made alone.
        ++ready;
        while (ready.load() < 2) std::this_thread::yield();
        out = Draws();
    };
    std::thread a(run, std::ref(first));
    std::thread b(run, std::ref(second));
    a.join();
    b.join();
    EXPECT_EQ(first, alone);
    EXPECT_EQ(second, alone);
}

TEST(Random, AnotherThreadsSeedingAndDrawsLeaveThisThreadsSequenceAlone) {
    Random::init(1678);
    const std::vector<float> alone = Draws();
    std::vector<float> seededHere;
    std::atomic<int> step{0};
    // Strictly in turn: this side seeds, the other seeds and draws, then this side draws.
    std::thread here([&] {
        Random::init(1678);
        // step goes 0, 1, 2: at 1 this thread has seeded, at 2 the other has seeded and drawn. The
        // other's seeding thus falls exactly between this thread's seeding and its draws.
        step = 1;
        while (step.load() < 2) std::this_thread::yield();
        seededHere = Draws();
    });
    std::thread other([&] {
        while (step.load() < 1) std::this_thread::yield();
        Random::init(42);
        for (int i = 0; i < 10; ++i) Random::next();
        step = 2;
    });
    here.join();
    other.join();
    EXPECT_EQ(seededHere, alone);

    Random::State fresh{}, alsoFresh{};
    std::thread([&fresh] {
        // The state is read before any seeding on this thread. The seeding and draw that follow
        // would show up in the next thread's state if they leaked out of this one.
        fresh = Random::state();
        Random::init(5);
        Random::next();
    }).join();
    std::thread([&alsoFresh] { alsoFresh = Random::state(); }).join();
    EXPECT_EQ(fresh, alsoFresh) << "every new thread starts from the same state";
}

}  // namespace
