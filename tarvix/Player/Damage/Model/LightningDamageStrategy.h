#pragma once

#include "tarvix/Player/Damage/Model/DamageTypeStrategy.h"

namespace Tarvix::Player::Damage::Model {

// Lightning, a magic type: (1 + lightning %) × (base + lightning + magic) × (1 + magic %).
class LightningDamageStrategy : public DamageTypeStrategy {
public:
    using DamageTypeStrategy::DamageTypeStrategy;
    float CalculateDamage(std::int32_t baseDamage,
                          const Attributes::Interface::IPlayerAttributes& playerAttributes) const override;
};

}  // namespace Tarvix::Player::Damage::Model
