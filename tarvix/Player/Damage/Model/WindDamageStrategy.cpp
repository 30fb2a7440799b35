/*
 * Scales the sum of base, wind and magic by two bonuses; with both at 0 the result is the plain
 * sum.
 */
#include "tarvix/Player/Damage/Model/WindDamageStrategy.h"

namespace Tarvix::Player::Damage::Model {

float WindDamageStrategy::CalculateDamage(std::int32_t baseDamage,
                          const Attributes::Interface::IPlayerAttributes& a) const {
    return Typed(a.WindDamagePercentage(), Sum(baseDamage, a.WindDamage(), a.Magic()), a.MagicPercentage());
}

}  // namespace Tarvix::Player::Damage::Model
