#pragma once

#include <cstdint>

namespace Tarvix::Player::Attributes::Interface {

// The player character's permanent combat numbers. Whole numbers are flat additions to a skill's base
// damage; floats are fractions (0.1 = 10 %) that enter the formulas as 1 + value.
class IPlayerAttributes {
public:
    virtual ~IPlayerAttributes() = default;
    virtual std::int32_t Attack() const = 0;
    virtual float AttackPercentage() const = 0;
    virtual std::int32_t Magic() const = 0;
    virtual float MagicPercentage() const = 0;
    virtual float AttackSpeedPercentage() const = 0;
    virtual float CriticalRate() const = 0;
    virtual float CriticalDamage() const = 0;
    virtual float FinalDamagePercentage() const = 0;
    virtual std::int32_t FairyDamage() const = 0;
    virtual float FairyDamagePercentage() const = 0;
    virtual std::int32_t LightningDamage() const = 0;
    virtual float LightningDamagePercentage() const = 0;
    virtual std::int32_t WindDamage() const = 0;
    virtual float WindDamagePercentage() const = 0;
    virtual std::int32_t IceDamage() const = 0;
    virtual float IceDamagePercentage() const = 0;
    virtual std::int32_t PoisonDamage() const = 0;
    virtual float PoisonDamagePercentage() const = 0;
    virtual std::int32_t FireDamage() const = 0;
    virtual float FireDamagePercentage() const = 0;
};

}  // namespace Tarvix::Player::Attributes::Interface
