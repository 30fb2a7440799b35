/*
 * Computes fire damage with magic as the family: flat magic joins the sum, the magic percentage
 * multiplies last, and attack plays no part.
 */
#include "tarvix/Player/Damage/Model/FireDamageStrategy.h"

namespace Tarvix::Player::Damage::Model {

float FireDamageStrategy::CalculateDamage(std::int32_t baseDamage,
                          const Attributes::Interface::IPlayerAttributes& a) const {
    return Typed(a.FireDamagePercentage(), Sum(baseDamage, a.FireDamage(), a.Magic()), a.MagicPercentage());
}

}  // namespace Tarvix::Player::Damage::Model
