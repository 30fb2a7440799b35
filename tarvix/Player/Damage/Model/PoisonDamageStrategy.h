#pragma once

#include "tarvix/Player/Damage/Model/DamageTypeStrategy.h"

namespace Tarvix::Player::Damage::Model {

// Poison, a magic type: (1 + poison %) × (base + poison + magic) × (1 + magic %).
class PoisonDamageStrategy : public DamageTypeStrategy {
public:
    using DamageTypeStrategy::DamageTypeStrategy;
    float CalculateDamage(std::int32_t baseDamage,
                          const Attributes::Interface::IPlayerAttributes& playerAttributes) const override;
};

}  // namespace Tarvix::Player::Damage::Model
