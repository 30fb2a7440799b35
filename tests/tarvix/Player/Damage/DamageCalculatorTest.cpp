/*
 * Checks the damage sums in two layers. A strategy turns base damage and permanent attributes into
 * typed damage as a float, and DamageCalculator applies the final percentage and the critical roll
 * and truncates to an integer. Attributes come from plain structs with fixed values, so the
 * expected numbers can be worked out by hand. The tests of critical hits seed the random
 * generator, which is shared state.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Random.h"
#include "tarvix/Player/Damage/Model/AttackDamageStrategy.h"
#include "tarvix/Player/Damage/Model/DamageCalculator.h"
#include "tarvix/Player/Damage/Model/FairyDamageStrategy.h"
#include "tarvix/Player/Damage/Model/FireDamageStrategy.h"
#include "tarvix/Player/Damage/Model/IceDamageStrategy.h"
#include "tarvix/Player/Damage/Model/LightningDamageStrategy.h"
#include "tarvix/Player/Damage/Model/PoisonDamageStrategy.h"
#include "tarvix/Player/Damage/Model/WindDamageStrategy.h"
#include "tests/tarvix/Player/FixedAttributes.h"

namespace Tarvix::Player::Damage::Test {
namespace {

using namespace Model;
using Player::Test::FixedPlayerAttributes;
using Player::Test::FixedTemporaryAttributes;

// One row of the table the strategy tests loop over; the name picks the expected formula and
// labels a failure.
struct Type {
    std::string name;
    std::shared_ptr<DamageTypeStrategy> strategy;
    // Sets this type's own flat and percentage bonus.
    std::function<void(FixedPlayerAttributes&, int, float)> own;
};

// Attack has no setter of its own because its bonus is the family bonus the test already sets.
std::vector<Type> AllTypes() {
    const engine::math::Color colour(0.5f, 0.5f, 0.5f, 1.0f);
    return {
        {"attack", std::make_shared<AttackDamageStrategy>(colour), nullptr},
        {"fairy", std::make_shared<FairyDamageStrategy>(colour), [](auto& a, int f, float p) { a.fairy = f; a.fairyPct = p; }},
        {"fire", std::make_shared<FireDamageStrategy>(colour), [](auto& a, int f, float p) { a.fire = f; a.firePct = p; }},
        {"ice", std::make_shared<IceDamageStrategy>(colour), [](auto& a, int f, float p) { a.ice = f; a.icePct = p; }},
        {"lightning", std::make_shared<LightningDamageStrategy>(colour), [](auto& a, int f, float p) { a.lightning = f; a.lightningPct = p; }},
        {"poison", std::make_shared<PoisonDamageStrategy>(colour), [](auto& a, int f, float p) { a.poison = f; a.poisonPct = p; }},
        {"wind", std::make_shared<WindDamageStrategy>(colour), [](auto& a, int f, float p) { a.wind = f; a.windPct = p; }},
    };
}

TEST(DamageStrategies, TenEverywhereWithoutAttributes) {
    FixedPlayerAttributes none;
    // Flat bonuses of 0 and factors of 1 + 0 leave the base as it is.
    for (const Type& t : AllTypes()) EXPECT_EQ(t.strategy->CalculateDamage(10, none), 10.0f) << t.name;
}

TEST(DamageStrategies, EachTypeReadsItsOwnBonusAndItsFamily) {
    // Base 10, attack 5 (+50 %), magic 4 (+10 %), the type's own bonus 3 (+20 %).
    for (const Type& t : AllTypes()) {
        FixedPlayerAttributes a;
        a.attack = 5;
        a.attackPct = 0.5f;
        a.magic = 4;
        a.magicPct = 0.1f;
        if (t.own) t.own(a, 3, 0.2f);
        // Flat bonuses are added before the percentages multiply. Attack is 1.5 * (10 + 5) = 22.5.
        // Fairy belongs to the attack family: 1.2 * (10 + 5 + 3) * 1.5 = 32.4. The others use
        // magic: 1.2 * (10 + 4 + 3) * 1.1 = 22.44. Both families are set on purpose, so reading
        // the wrong one changes the result.
        float expected = t.name == "attack"  ? 1.5f * 15.0f
                         : t.name == "fairy" ? (1.2f * 18.0f) * 1.5f
                                             : (1.2f * 17.0f) * 1.1f;
        EXPECT_FLOAT_EQ(t.strategy->CalculateDamage(10, a), expected) << t.name;
    }
}

TEST(DamageCalculator, TruncatesTheTypedDamage) {
    FixedPlayerAttributes a;
    a.attack = 5;
    a.attackPct = 0.5f;
    a.fairy = 3;
    a.fairyPct = 0.2f;
    FixedTemporaryAttributes none;
    DamageCalculator attack(std::make_shared<AttackDamageStrategy>());
    DamageCalculator fairy(std::make_shared<FairyDamageStrategy>());
    // 1.5 * 15 = 22.5 loses its fraction, and so does 1.2 * 18 * 1.5 = 32.4 for fairy.
    EXPECT_EQ(attack.GetCalculatedDamageResult(10, a, none).Damage(), 22);
    EXPECT_EQ(fairy.GetCalculatedDamageResult(10, a, none).Damage(), 32);

    FixedPlayerAttributes magic;
    magic.magic = 4;
    magic.fire = 2;
    magic.magicPct = 0.1f;
    magic.finalPct = 0.1f;
    DamageCalculator fire(std::make_shared<FireDamageStrategy>());
    // (10 + 4 + 2) * 1.1 = 17.6, and the final 10 % makes it 19.36. Truncating to 17 before the
    // final percentage would end at 18, so the fraction has to survive until then.
    EXPECT_EQ(fire.GetCalculatedDamageResult(10, magic, none).Damage(), 19);
}

TEST(DamageCalculator, CriticalBonusesOfBothSourcesAdd) {
    FixedPlayerAttributes a;
    a.critRate = 1.0f;
    a.critDamage = 0.5f;
    FixedTemporaryAttributes t;
    t.critRate = 0.5f;
    t.critDamage = 0.25f;
    const engine::math::Color colour(0.1f, 0.2f, 0.3f, 1.0f);
    DamageCalculator calculator(std::make_shared<AttackDamageStrategy>(colour));
    engine::core::Random::init(1);
    for (int i = 0; i < 50; ++i) {
        // The rates add up to 1.5, above any value the generator returns, so the hit is certain.
        // The damage bonuses add before they multiply: 100 * (1 + 0.5 + 0.25) = 175, where
        // multiplying them one after the other would give 187.
        DamageResult r = calculator.GetCalculatedDamageResult(100, a, t);
        EXPECT_TRUE(r.IsCritical());
        EXPECT_EQ(r.Damage(), 175);
        EXPECT_EQ(r.DamageColor(), colour);
    }
    // Critical with no bonus: flagged, unchanged.
    FixedPlayerAttributes sure;
    sure.critRate = 2.0f;
    FixedTemporaryAttributes none;
    DamageResult plain = calculator.GetCalculatedDamageResult(100, sure, none);
    EXPECT_TRUE(plain.IsCritical());
    EXPECT_EQ(plain.Damage(), 100);
}

TEST(DamageCalculator, OneDrawPerCallComparedStrictly) {
    FixedPlayerAttributes a;
    FixedTemporaryAttributes t;
    DamageCalculator calculator(std::make_shared<IceDamageStrategy>());
    // At 0 and below the strict comparison cannot succeed, even for a draw of exactly 0.
    for (float rate : {0.0f, -1.0f, 0.3f, 0.7f}) {
        // Half the rate goes to each source, so the calculator must add them. Halving is exact for
        // these floats, and the sum is the rate again.
        a.critRate = rate / 2.0f;
        t.critRate = rate / 2.0f;
        engine::core::Random::init(5);
        engine::core::Random::State before = engine::core::Random::state();
        engine::core::Random::init(5);
        // Looks ahead at the draw the calculator will get; the state is put back before the call
        // so that both see the same number.
        bool expected = engine::core::Random::value() < rate;
        engine::core::Random::State afterOne = engine::core::Random::state();
        engine::core::Random::setState(before);
        EXPECT_EQ(calculator.GetCalculatedDamageResult(10, a, t).IsCritical(), expected) << rate;
        // Holds for rates of 0 and below too: skipping the draw there would shift the random
        // numbers of whatever comes after.
        EXPECT_EQ(engine::core::Random::state(), afterOne) << "exactly one draw at rate " << rate;
    }
}

}  // namespace
}  // namespace Tarvix::Player::Damage::Test
