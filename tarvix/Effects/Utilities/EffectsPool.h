#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "kestrune/Projectile/Utilities/InstanceQueue.h"
#include "kestrune/Utilities/SceneSingleton.h"
#include "tarvix/Player/Damage/Model/DamageResult.h"
#include "engine/core/Event.h"

namespace Tarvix::Effects::Utilities {

// The scene's pool of skill effects, keyed by template, handed out oldest first. Every copy it makes
// is owned by the pool in the hierarchy and comes back by itself on every finish of its effect; one
// destroyed while out (a strike on a body part that died) is simply gone, and the pool makes a new
// one when it is needed. Nothing is made in advance.
class EffectsPool : public Kestrune::Utilities::SceneSingleton<EffectsPool> {
public:
    // Every effect's hit, just before and just after it lands (see HitDelivery).
    engine::core::Event<const Player::Damage::Model::DamageResult&> OnHitLanding;
    engine::core::Event<const Player::Damage::Model::DamageResult&> OnHitLanded;

    EffectsPool() = default;
    EffectsPool(const EffectsPool& other) : SceneSingleton(other) {}

    // An active instance of the template.
    engine::core::GameObject* GetObject(const engine::core::GameObject& effectTemplate);
    // The same, placed in the world.
    engine::core::GameObject* GetObject(const engine::core::GameObject& effectTemplate, engine::math::Vector3 position,
                                        engine::math::Quaternion rotation);
    // The same, under `parent` at that local placement.
    engine::core::GameObject* GetObject(const engine::core::GameObject& effectTemplate, engine::core::Transform& parent,
                                        engine::math::Vector3 localPosition, engine::math::Quaternion localRotation);
    // Deactivates the instance, takes it back under the pool and queues it. An instance already idle is
    // not queued twice, so it can never be handed out to two users at once.
    void ReturnObject(engine::core::GameObject& effect, const engine::core::GameObject& effectTemplate);

    std::size_t IdleCount(const engine::core::GameObject& effectTemplate) const;
    // Copies made since the pool was created, in all or of one template.
    int CreatedCount() const { return created; }
    int CreatedCount(const engine::core::GameObject& effectTemplate) const;

private:
    engine::core::GameObject& Create(const engine::core::GameObject& effectTemplate);
    void ConfigureObject(engine::core::GameObject& effect, const engine::core::GameObject& effectTemplate);

    // By the template's instance id.
    std::unordered_map<std::uint64_t, Kestrune::Projectile::Utilities::InstanceQueue> poolDictionary;
    int created = 0;
    std::unordered_map<std::uint64_t, int> createdByTemplate;
};

}  // namespace Tarvix::Effects::Utilities
