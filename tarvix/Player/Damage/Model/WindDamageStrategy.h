#pragma once

#include "tarvix/Player/Damage/Model/DamageTypeStrategy.h"

namespace Tarvix::Player::Damage::Model {

// Wind, a magic type: (1 + wind %) × (base + wind + magic) × (1 + magic %).
class WindDamageStrategy : public DamageTypeStrategy {
public:
    using DamageTypeStrategy::DamageTypeStrategy;
    float CalculateDamage(std::int32_t baseDamage,
                          const Attributes::Interface::IPlayerAttributes& playerAttributes) const override;
};

}  // namespace Tarvix::Player::Damage::Model
