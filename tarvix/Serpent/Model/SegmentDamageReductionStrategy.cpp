/*
 * Scales each hit by the share left after the reduction: with damageReduction 0.3, a hit of 5
 * becomes 3.5, truncated to 3.
 */
#include "tarvix/Serpent/Model/SegmentDamageReductionStrategy.h"

#include "tarvix/Player/Damage/Utilities/WholeNumbers.h"

namespace Tarvix::Serpent::Model {

int SegmentDamageReductionStrategy::ProcessDamage(int damage, engine::core::Transform&) {
    float reduced = (1.0f - damageReduction) * static_cast<float>(damage);
    return Player::Damage::Utilities::WholeNumbers::TruncateToInt(reduced);
}

}  // namespace Tarvix::Serpent::Model
