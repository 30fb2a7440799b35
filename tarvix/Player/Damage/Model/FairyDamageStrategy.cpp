/*
 * Fills Typed with the fairy bonus as type factor and takes both the flat and the percentage
 * family value from attack.
 */
#include "tarvix/Player/Damage/Model/FairyDamageStrategy.h"

namespace Tarvix::Player::Damage::Model {

float FairyDamageStrategy::CalculateDamage(std::int32_t baseDamage,
                          const Attributes::Interface::IPlayerAttributes& a) const {
    return Typed(a.FairyDamagePercentage(), Sum(baseDamage, a.Attack(), a.FairyDamage()), a.AttackPercentage());
}

}  // namespace Tarvix::Player::Damage::Model
