/*
 * Sends one hit to its target between two pool events, landing and landed, both carrying the same
 * result; without a pool the damage is still dealt.
 */
#include "tarvix/Effects/Utilities/HitDelivery.h"

#include "tarvix/Effects/Utilities/EffectsPool.h"

namespace Tarvix::Effects::Utilities {

void HitDelivery::Deliver(engine::core::World& world, Player::Damage::Interface::IDamageable& target,
                          const Player::Damage::Model::DamageResult& result) {
    // Tested first, so Instance is asked only when the world has a pool.
    EffectsPool* pool = EffectsPool::IsSingletonNull(world) ? nullptr : EffectsPool::Instance(world);
    // Held weakly: a hit may end with the scene's pool gone.
    engine::core::Ref<EffectsPool> watched(pool);
    if (pool != nullptr) pool->OnHitLanding.Invoke(result);
    target.TakeDamage(result);
    if (EffectsPool* after = watched.get()) after->OnHitLanded.Invoke(result);
}

}  // namespace Tarvix::Effects::Utilities
