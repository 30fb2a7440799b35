/*
 * Adds attack to the base as whole numbers, then applies the attack bonus as the only percentage
 * factor.
 */
#include "tarvix/Player/Damage/Model/AttackDamageStrategy.h"

namespace Tarvix::Player::Damage::Model {

float AttackDamageStrategy::CalculateDamage(std::int32_t baseDamage,
                          const Attributes::Interface::IPlayerAttributes& a) const {
    // Base 10, attack 5 and a bonus of 0.2 give 1.2 × 15 = 18.
    return (1.0f + a.AttackPercentage()) * Sum(baseDamage, a.Attack());
}

}  // namespace Tarvix::Player::Damage::Model
