/*
 * Checks that a damage result can be scaled or replaced. Scaling has defined results for
 * fractions, overflow and NaN, and replacing the amount leaves the other properties alone.
 */
#include <gtest/gtest.h>

#include <limits>

#include "tarvix/Player/Damage/Model/DamageResult.h"

namespace Tarvix::Player::Damage::Test {
namespace {

using Model::DamageResult;

TEST(DamageResult, MultiplierTruncatesTowardZeroInSinglePrecision) {
    struct Case {
        int damage;
        float multiplier;
        int expected;
    };
    // 7 * 1.5 = 10.5 becomes 10 and -10.5 becomes -10, where rounding down would give -11. 1000000
    // * 3000 exceeds the int range and is held at its maximum.
    const Case cases[] = {
        {7, 1.5f, 10}, {7, 0.0f, 0}, {-7, 1.5f, -10}, {3, 0.34f, 1}, {1000000, 3000.0f, std::numeric_limits<int>::max()},
        {10, std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) {
        DamageResult result(c.damage, engine::math::Color::red(), false);
        result.AdjustDamageByMultiplier(c.multiplier);
        EXPECT_EQ(result.Damage(), c.expected) << c.damage << " x " << c.multiplier;
    }
}

TEST(DamageResult, OverrideKeepsColourAndCriticalFlag) {
    const engine::math::Color colour(0.2f, 0.4f, 0.6f, 0.8f);
    DamageResult result(12, colour, true);
    result.OverrideDamage(3);
    EXPECT_EQ(result.Damage(), 3);
    EXPECT_EQ(result.DamageColor(), colour);
    EXPECT_TRUE(result.IsCritical());
}

}  // namespace
}  // namespace Tarvix::Player::Damage::Test
