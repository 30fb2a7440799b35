/*
 * Adds poison and magic to the base before either percentage applies, so both bonuses scale the
 * flat attributes as well.
 */
#include "tarvix/Player/Damage/Model/PoisonDamageStrategy.h"

namespace Tarvix::Player::Damage::Model {

float PoisonDamageStrategy::CalculateDamage(std::int32_t baseDamage,
                          const Attributes::Interface::IPlayerAttributes& a) const {
    return Typed(a.PoisonDamagePercentage(), Sum(baseDamage, a.PoisonDamage(), a.Magic()), a.MagicPercentage());
}

}  // namespace Tarvix::Player::Damage::Model
