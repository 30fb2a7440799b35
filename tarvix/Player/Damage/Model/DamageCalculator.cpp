/*
 * Takes one hit through a fixed order: the strategy's typed damage, the final damage bonus, the
 * critical test, then the cut to a whole number. Truncating last keeps fractions through the
 * multiplications.
 */
#include "tarvix/Player/Damage/Model/DamageCalculator.h"

#include "engine/core/Random.h"
#include "tarvix/Player/Damage/Utilities/WholeNumbers.h"

namespace Tarvix::Player::Damage::Model {

DamageResult DamageCalculator::GetCalculatedDamageResult(
    std::int32_t baseDamage, const Attributes::Interface::IPlayerAttributes& playerAttributes,
    const Attributes::Interface::ITemporaryAttributes& temporaryAttributes) const {
    float raw = damageTypeStrategy->CalculateDamage(baseDamage, playerAttributes);
    float finalDamagePercentage = playerAttributes.FinalDamagePercentage();
    float playerCriticalRate = playerAttributes.CriticalRate();
    float temporaryCriticalRate = temporaryAttributes.CriticalRate();
    float damage = raw * (1.0f + finalDamagePercentage);
    // Both rates are added before the single draw: 0.2 and 0.1 make one test at 0.3.
    bool critical = IsCriticalHit(playerCriticalRate + temporaryCriticalRate);
    // The critical bonuses add up rather than compound: 0.5 and 0.25 turn 100 into 175.
    if (critical)
        damage = damage * ((1.0f + playerAttributes.CriticalDamage()) + temporaryAttributes.CriticalDamage());
    return DamageResult(Utilities::WholeNumbers::TruncateToInt(damage), damageTypeStrategy->DamageColor(), critical);
}

bool DamageCalculator::IsCriticalHit(float criticalRate) { return engine::core::Random::value() < criticalRate; }

}  // namespace Tarvix::Player::Damage::Model
