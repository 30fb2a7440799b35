#pragma once

#include "tarvix/Player/Damage/Interface/IDamageable.h"
#include "tarvix/Player/Damage/Model/DamageResult.h"

namespace engine::core {
class World;
}

namespace Tarvix::Effects::Utilities {

// How every effect hands a hit to its target: the scene's effects pool announces the hit before and after
// it lands (for whoever keeps statistics; with no listener this costs nothing), so that what a target's
// health reports in between can be put down to the hit's source.
class HitDelivery {
public:
    // `world` is the effect's own.
    static void Deliver(engine::core::World& world, Player::Damage::Interface::IDamageable& target,
                        const Player::Damage::Model::DamageResult& result);
};

}  // namespace Tarvix::Effects::Utilities
