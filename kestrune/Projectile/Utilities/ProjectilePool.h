#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "kestrune/Projectile/Utilities/InstanceQueue.h"
#include "kestrune/Utilities/SceneSingleton.h"

namespace Kestrune::Projectile::Utilities {

// The projectile module's own pool: idle projectiles keyed by their template, handed out oldest first. A
// copy it makes goes back by itself on every finish of its projectile. Nothing is made in advance.
class ProjectilePool : public Kestrune::Utilities::SceneSingleton<ProjectilePool> {
public:
    ProjectilePool() = default;
    ProjectilePool(const ProjectilePool& other) : SceneSingleton(other) {}

    // An active instance of the template; the caller places it.
    engine::core::GameObject* GetObject(const engine::core::GameObject& projectileTemplate);
    // Deactivates the instance (it keeps its parent) and queues it. An instance already idle is not queued twice.
    void ReturnObject(engine::core::GameObject& projectile, const engine::core::GameObject& projectileTemplate);

    std::size_t IdleCount(const engine::core::GameObject& projectileTemplate) const;

private:
    engine::core::GameObject* Create(const engine::core::GameObject& projectileTemplate);

    // By the template's instance id.
    std::unordered_map<std::uint64_t, InstanceQueue> poolDictionary;
};

}  // namespace Kestrune::Projectile::Utilities
