#pragma once

#include <memory>

#include "app/content/CombatContent.h"
#include "app/scenes/GameScene.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "kestrune/Particle/ParticlesPool.h"
#include "kestrune/Projectile/Utilities/ProjectilePool.h"
#include "tarvix/Effects/Utilities/EffectsPool.h"
#include "tarvix/Player/Attributes/Model/PlayerAttributes.h"
#include "tarvix/Player/Attributes/Model/TemporaryAttributes.h"
#include "tarvix/Player/Controller/PlayerController.h"
#include "tarvix/Player/Controller/SkillController.h"
#include "tarvix/Player/View/LineView.h"
#include "tarvix/Player/View/PlayerView.h"

namespace engine::core {
class World;
}

namespace Tarvix::App {

// The combat part of the game scene, wired as an editor would: the three effect pools, and the player
// character standing at the road's end (under the road's end marker) with its attributes, skill scheduler,
// view, controller, the skill spawn point in front of it and the aim line ahead of it.
class CombatScene {
public:
    // Where projectiles leave, in front of the player character at the height effects travel at.
    static constexpr float SPAWN_POINT_AHEAD = 0.8f;

    engine::core::Ref<Effects::Utilities::EffectsPool> effectsPool;
    engine::core::Ref<Kestrune::Particle::ParticlesPool> particlesPool;
    engine::core::Ref<Kestrune::Projectile::Utilities::ProjectilePool> projectilePool;
    engine::core::Ref<engine::core::GameObject> playerHolder;
    engine::core::Ref<engine::core::GameObject> player;
    engine::core::Ref<Player::Attributes::Model::PlayerAttributes> playerAttributes;
    engine::core::Ref<Player::Attributes::Model::TemporaryAttributes> temporaryAttributes;
    engine::core::Ref<Player::Controller::SkillController> skillController;
    engine::core::Ref<Player::Controller::PlayerController> playerController;
    engine::core::Ref<Player::View::PlayerView> playerView;
    engine::core::Ref<Player::View::LineView> lineView;
    engine::core::Ref<engine::core::GameObject> skillSpawn;

    static CombatScene Build(engine::core::World& world, const GameScene& game, const CombatContent& content);

    // The player character's states (Idle looping, Attack and Skill back to Idle, a final Die), each
    // reached by the trigger of its name.
    static std::shared_ptr<const engine::animation::AnimatorController> PlayerAnimation();

    // Back under the road's end marker at its origin, unturned (after the road was rebuilt).
    void PlacePlayer(const GameScene& game) const;
};

}  // namespace Tarvix::App
