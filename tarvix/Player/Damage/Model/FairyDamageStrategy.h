#pragma once

#include "tarvix/Player/Damage/Model/DamageTypeStrategy.h"

namespace Tarvix::Player::Damage::Model {

// Fairy, a physical type: (1 + fairy %) × (base + attack + fairy) × (1 + attack %).
class FairyDamageStrategy : public DamageTypeStrategy {
public:
    using DamageTypeStrategy::DamageTypeStrategy;
    float CalculateDamage(std::int32_t baseDamage,
                          const Attributes::Interface::IPlayerAttributes& playerAttributes) const override;
};

}  // namespace Tarvix::Player::Damage::Model
