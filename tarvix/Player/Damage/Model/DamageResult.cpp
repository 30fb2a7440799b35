/*
 * Rescales the stored amount in place, so repeated calls compound and truncate each time: 15 × 0.5
 * gives 7, then 3.
 */
#include "tarvix/Player/Damage/Model/DamageResult.h"

#include "tarvix/Player/Damage/Utilities/WholeNumbers.h"

namespace Tarvix::Player::Damage::Model {

void DamageResult::AdjustDamageByMultiplier(float damageMultiplier) {
    float product = static_cast<float>(damage_) * damageMultiplier;
    damage_ = Utilities::WholeNumbers::TruncateToInt(product);
}

}  // namespace Tarvix::Player::Damage::Model
