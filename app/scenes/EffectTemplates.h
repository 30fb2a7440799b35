#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"
#include "kestrune/Projectile/Model/ProjectileConfig.h"

namespace engine::core {
class World;
}

namespace Tarvix::App {

// The effect templates as the scene holds them, built in the world's template scene on the effects'
// own physics layer (projectiles pass through everything on it): a damage area with its trigger volume,
// a targeted strike with its hit burst, a road follower with its trigger and road mover, and a projectile
// with its trigger and hit burst. Each is a mesh with a coloured material. The builders make one template
// per skill with the skill's settings; Build makes a set with the components' defaults.
class EffectTemplates {
public:
    static constexpr int EFFECT_LAYER = 8;
    static constexpr const char* EFFECT_LAYER_NAME = "Effect";

    struct AreaSettings {
        std::int32_t tickAmount = 3;
        float tickInterval = 1.0f;
        float radius = 2.5f;
    };
    struct StrikeSettings {
        std::int32_t tickAmount = 1;
        float tickInterval = 1.0f;
        float durationAfterFinish = 1.0f;
        engine::math::Vector3 vfxOffset = engine::math::Vector3::zero();
        float burstDuration = 0.5f;
    };
    struct FollowerSettings {
        float speed = 2.0f;
        std::int32_t bodyPartLimit = 3;
        float radius = 0.6f;
    };
    struct ProjectileSettings {
        float speed = 10.0f;
        float lifeTime = 3.0f;
        float radius = 0.3f;
        float burstDuration = 0.5f;
    };

    engine::core::Ref<engine::core::GameObject> area;
    engine::core::Ref<engine::core::GameObject> strike;
    engine::core::Ref<engine::core::GameObject> follower;
    engine::core::Ref<engine::core::GameObject> projectile;

    // Names the effects' layer; harmless when it already has that name.
    static void NameEffectLayer();

    static EffectTemplates Build(engine::core::World& world);

    static engine::core::GameObject& Area(engine::core::World& world, const std::string& name, const AreaSettings& settings,
                                          engine::math::Color colour);
    // With its burst template (a child-free template of its own, "<name> Burst").
    static engine::core::GameObject& Strike(engine::core::World& world, const std::string& name,
                                            const StrikeSettings& settings, engine::math::Color colour);
    static engine::core::GameObject& Follower(engine::core::World& world, const std::string& name,
                                              const FollowerSettings& settings, engine::math::Color colour);
    static engine::core::GameObject& Projectile(engine::core::World& world, const std::string& name,
                                                const ProjectileSettings& settings, engine::math::Color colour);

    // The height above the ground at which effects that travel and the player's projectiles move.
    static constexpr float TRAVEL_HEIGHT = 0.5f;
    // How far above its target's middle a strike's flash stands: over the body part, not inside it.
    static constexpr float STRIKE_LIFT = 0.55f;
};

}  // namespace Tarvix::App
