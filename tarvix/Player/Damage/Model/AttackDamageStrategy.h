/*
 * Declares the damage type with a single percentage, the attack bonus, so its formula does not go
 * through the base's two-factor Typed.
 */
#pragma once

#include "tarvix/Player/Damage/Model/DamageTypeStrategy.h"

namespace Tarvix::Player::Damage::Model {

// Plain attack: (1 + attack %) × (base + attack).
class AttackDamageStrategy : public DamageTypeStrategy {
public:
    using DamageTypeStrategy::DamageTypeStrategy;
    float CalculateDamage(std::int32_t baseDamage,
                          const Attributes::Interface::IPlayerAttributes& playerAttributes) const override;
};

}  // namespace Tarvix::Player::Damage::Model
