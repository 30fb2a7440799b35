#pragma once

namespace Tarvix::Player::Attributes::Interface {

// The in-run combat numbers raised by cards during one stage, as fractions (0.25 = 25 %). They are
// added to the permanent ones at the moment of each hit or skill use, never in advance.
class ITemporaryAttributes {
public:
    virtual ~ITemporaryAttributes() = default;
    virtual float AttackSpeedPercentage() const = 0;
    virtual float CriticalRate() const = 0;
    virtual float CriticalDamage() const = 0;
};

}  // namespace Tarvix::Player::Attributes::Interface
