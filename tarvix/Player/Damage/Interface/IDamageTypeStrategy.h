#pragma once

#include <cstdint>

#include "engine/math/Color.h"
#include "tarvix/Player/Attributes/Interface/IPlayerAttributes.h"

namespace Tarvix::Player::Damage::Interface {

// One damage type: the colour of its floating numbers and its pre-critical damage for a base damage and
// the permanent attributes.
class IDamageTypeStrategy {
public:
    virtual ~IDamageTypeStrategy() = default;
    virtual engine::math::Color DamageColor() const = 0;
    virtual float CalculateDamage(std::int32_t baseDamage,
                                  const Attributes::Interface::IPlayerAttributes& playerAttributes) const = 0;
};

}  // namespace Tarvix::Player::Damage::Interface
