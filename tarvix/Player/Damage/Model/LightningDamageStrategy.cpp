/*
 * Applies the lightning and magic bonuses as separate factors, so they compound: 0.5 and 0.5 give
 * 2.25 times the flat sum.
 */
#include "tarvix/Player/Damage/Model/LightningDamageStrategy.h"

namespace Tarvix::Player::Damage::Model {

float LightningDamageStrategy::CalculateDamage(std::int32_t baseDamage,
                          const Attributes::Interface::IPlayerAttributes& a) const {
    return Typed(a.LightningDamagePercentage(), Sum(baseDamage, a.LightningDamage(), a.Magic()), a.MagicPercentage());
}

}  // namespace Tarvix::Player::Damage::Model
