#pragma once

#include "tarvix/Player/Damage/Model/DamageResult.h"

namespace Tarvix::Player::Damage::Interface {

// What an effect hits. The result is the skill use's shared value: a receiver reads it and never
// changes it, so every target of one use is hit with the same calculated amount.
class IDamageable {
public:
    virtual ~IDamageable() = default;
    virtual void TakeDamage(const Model::DamageResult& damageResult) = 0;
};

}  // namespace Tarvix::Player::Damage::Interface
