#pragma once

#include <cstdint>
#include <memory>

#include "tarvix/Player/Attributes/Interface/IPlayerAttributes.h"
#include "tarvix/Player/Attributes/Interface/ITemporaryAttributes.h"
#include "tarvix/Player/Damage/Interface/IDamageTypeStrategy.h"
#include "tarvix/Player/Damage/Model/DamageResult.h"

namespace Tarvix::Player::Damage::Model {

// Turns a skill's base damage into one typed, possibly critical hit value: the type's damage, the final
// damage bonus, then one critical test (exactly one draw of the shared generator per call) whose bonus
// adds the permanent and the in-run critical damage. Truncated toward zero.
class DamageCalculator {
public:
    explicit DamageCalculator(std::shared_ptr<const Interface::IDamageTypeStrategy> damageTypeStrategy)
        : damageTypeStrategy(std::move(damageTypeStrategy)) {}

    DamageResult GetCalculatedDamageResult(std::int32_t baseDamage,
                                           const Attributes::Interface::IPlayerAttributes& playerAttributes,
                                           const Attributes::Interface::ITemporaryAttributes& temporaryAttributes) const;

private:
    // A unit draw strictly below the rate: a rate of 0 or less never crits, one above 1 always does.
    static bool IsCriticalHit(float criticalRate);

    const std::shared_ptr<const Interface::IDamageTypeStrategy> damageTypeStrategy;
};

}  // namespace Tarvix::Player::Damage::Model
