/*
 * Supplies attribute sources for damage tests, without a world, upgrades or levels. Both structs
 * implement the attribute interfaces by returning public fields, so a test assigns a number and
 * the next getter call reports it. Code under test takes them through the interfaces and cannot
 * tell them from the real components.
 */
#pragma once

#include "tarvix/Player/Attributes/Interface/IPlayerAttributes.h"
#include "tarvix/Player/Attributes/Interface/ITemporaryAttributes.h"

namespace Tarvix::Player::Test {

// Permanent attributes with the values a test sets; all 0 to begin with.
struct FixedPlayerAttributes : Attributes::Interface::IPlayerAttributes {
    // Flat bonuses in whole points, added to the base damage.
    int attack = 0, magic = 0, fairy = 0, lightning = 0, wind = 0, ice = 0, poison = 0, fire = 0;
    // Fractions, not whole percent: 0.5 means +50 %. The rate and the bonuses are not clamped
    // here, so tests can also pass a rate below 0 or above 1.
    float attackPct = 0, magicPct = 0, attackSpeed = 0, critRate = 0, critDamage = 0, finalPct = 0;
    float fairyPct = 0, lightningPct = 0, windPct = 0, icePct = 0, poisonPct = 0, firePct = 0;

    std::int32_t Attack() const override { return attack; }
    float AttackPercentage() const override { return attackPct; }
    std::int32_t Magic() const override { return magic; }
    float MagicPercentage() const override { return magicPct; }
    float AttackSpeedPercentage() const override { return attackSpeed; }
    float CriticalRate() const override { return critRate; }
    float CriticalDamage() const override { return critDamage; }
    float FinalDamagePercentage() const override { return finalPct; }
    std::int32_t FairyDamage() const override { return fairy; }
    float FairyDamagePercentage() const override { return fairyPct; }
    std::int32_t LightningDamage() const override { return lightning; }
    float LightningDamagePercentage() const override { return lightningPct; }
    std::int32_t WindDamage() const override { return wind; }
    float WindDamagePercentage() const override { return windPct; }
    std::int32_t IceDamage() const override { return ice; }
    float IceDamagePercentage() const override { return icePct; }
    std::int32_t PoisonDamage() const override { return poison; }
    float PoisonDamagePercentage() const override { return poisonPct; }
    std::int32_t FireDamage() const override { return fire; }
    float FireDamagePercentage() const override { return firePct; }
};

// The bonuses that last for a stage, also 0 until set. Rate and critical damage exist in both
// structs because the calculator adds the two sources, and a test can split a value between them.
struct FixedTemporaryAttributes : Attributes::Interface::ITemporaryAttributes {
    float attackSpeed = 0, critRate = 0, critDamage = 0;
    float AttackSpeedPercentage() const override { return attackSpeed; }
    float CriticalRate() const override { return critRate; }
    float CriticalDamage() const override { return critDamage; }
};

}  // namespace Tarvix::Player::Test
