#pragma once

#include "engine/core/Event.h"
#include "tarvix/Player/Damage/Model/DamageResult.h"

namespace Tarvix::Effects::Interface {

// A pooled object that carries one skill use's hit to the serpent: configured with the use's result,
// then activated; it finds its targets itself and raises OnEffectFinish once per activation.
class IEffect {
public:
    virtual ~IEffect() = default;
    virtual engine::core::Event<>& OnEffectFinish() = 0;
    // Always before ActivateEffect.
    virtual void ConfigureDamageResult(const Player::Damage::Model::DamageResult& damageResult) = 0;
    virtual void ActivateEffect() = 0;
};

}  // namespace Tarvix::Effects::Interface
