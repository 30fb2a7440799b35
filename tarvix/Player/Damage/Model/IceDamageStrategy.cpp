#include "tarvix/Player/Damage/Model/IceDamageStrategy.h"

namespace Tarvix::Player::Damage::Model {

float IceDamageStrategy::CalculateDamage(std::int32_t baseDamage,
                          const Attributes::Interface::IPlayerAttributes& a) const {
    // Base 10, ice 4, magic 6 and bonuses of 0.5 and 0.1 give 1.5 × 20 × 1.1 = 33.
    return Typed(a.IceDamagePercentage(), Sum(baseDamage, a.IceDamage(), a.Magic()), a.MagicPercentage());
}

}  // namespace Tarvix::Player::Damage::Model
