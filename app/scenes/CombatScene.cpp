/*
 * Builds the combat objects in the world's main scene and returns references to them. Build makes
 * the pools first, then the player character, whose components are added so that each one exists
 * before another is given a reference to it. The character stays inactive until it is fully wired
 * and placed. PlacePlayer is the last step before waking it and can be called again later for a
 * new road end.
 */
#include "app/scenes/CombatScene.h"

#include "app/scenes/EffectMeshes.h"
#include "app/scenes/EffectTemplates.h"
#include "app/scenes/PlayerLook.h"
#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace Tarvix::App {

using engine::core::GameObject;
using engine::core::Ref;
using engine::math::Color;
using Player::View::PlayerView;

namespace {

GameObject& Child(engine::core::Scene& scene, GameObject& parent, const char* name, engine::math::Vector3 localPosition) {
    GameObject& child = scene.CreateGameObject(name);
    // With false the child keeps its local values instead of its place in the world, so the
    // position set next counts from the parent.
    child.transform().SetParent(&parent.transform(), false);
    child.transform().SetLocalPosition(localPosition);
    return child;
}

std::shared_ptr<engine::render::Material> Coloured(const char* name, Color colour) {
    // Makes a new material on each call, so changing one object's colour does not affect
    // another's.
    auto material = std::make_shared<engine::render::Material>("Standard");
    material->name = name;
    material->color = colour;
    return material;
}

}  // namespace

std::shared_ptr<const engine::animation::AnimatorController> CombatScene::PlayerAnimation() {
    auto animation = std::make_shared<engine::animation::AnimatorController>();
    // The last field names the state that follows. Attack and Skill name Idle; Idle loops and Die
    // is final, so theirs is empty.
    animation->AddState({PlayerView::TRIGGER_IDLE, 1.0f, true, ""});
    animation->AddState({PlayerView::TRIGGER_ATTACK, 0.4f, false, PlayerView::TRIGGER_IDLE});
    animation->AddState({PlayerView::TRIGGER_SKILL, 0.5f, false, PlayerView::TRIGGER_IDLE});
    animation->AddState({PlayerView::TRIGGER_DIE, 1.0f, false, ""});
    for (const std::string& trigger : {PlayerView::TRIGGER_IDLE, PlayerView::TRIGGER_ATTACK, PlayerView::TRIGGER_SKILL,
                                       PlayerView::TRIGGER_DIE})
        animation->AddTransition(trigger, trigger);
    return animation;
}

CombatScene CombatScene::Build(engine::core::World& world, const GameScene& game, const CombatContent& content) {
    CombatScene s;
    engine::core::Scene& scene = world.MainScene();
    // The pools sit on objects of their own, outside the player holder, so they do not move when
    // the holder is put under another road end.
    s.effectsPool = Ref(&scene.CreateGameObject("Effects Pool").AddComponent<Effects::Utilities::EffectsPool>());
    s.particlesPool = Ref(&scene.CreateGameObject("Particles Pool").AddComponent<Kestrune::Particle::ParticlesPool>());
    s.projectilePool =
        Ref(&scene.CreateGameObject("Projectile Pool").AddComponent<Kestrune::Projectile::Utilities::ProjectilePool>());

    GameObject& holder = scene.CreateGameObject("Player Holder");
    s.playerHolder = Ref(&holder);
    // Wired while inactive: every component finds the others when it wakes.
    GameObject& player = Child(scene, holder, "Player", engine::math::Vector3::zero());
    player.SetActive(false);
    s.player = Ref(&player);
    player.AddComponent<engine::render::MeshFilter>().sharedMesh = PlayerLook::Mesh();
    auto& playerLook = player.AddComponent<engine::render::MeshRenderer>();
    playerLook.SetSharedMaterial(PlayerLook::Material());
    playerLook.castBlobShadow = true;
    auto& animator = player.AddComponent<engine::animation::Animator>(PlayerAnimation());
    s.playerAttributes = Ref(&player.AddComponent<Player::Attributes::Model::PlayerAttributes>(content.upgrades.upgradeModel));
    auto& temporary = player.AddComponent<Player::Attributes::Model::TemporaryAttributes>();
    // The temporary attributes start from the content's values, set before the character wakes.
    temporary.attackSpeed = content.attributes.attackSpeed;
    temporary.criticalRate = content.attributes.criticalRate;
    temporary.criticalDamage = content.attributes.criticalDamage;
    s.temporaryAttributes = Ref(&temporary);

    // A child of the character, so it turns with it: it always lies 0.8 ahead in the direction the
    // character faces. The aim object below has the same height but no offset ahead.
    GameObject& spawn = Child(scene, player, "Skill Spawn", {0.0f, EffectTemplates::TRAVEL_HEIGHT, SPAWN_POINT_AHEAD});
    s.skillSpawn = Ref(&spawn);
    GameObject& aim = Child(scene, player, "Aiming Trajectory", {0.0f, EffectTemplates::TRAVEL_HEIGHT, 0.0f});
    auto& line = aim.AddComponent<engine::render::LineRenderer>();
    line.startWidth = line.endWidth = 0.08f;
    line.sharedMaterial = Coloured("Aim Line", Color(1.0f, 1.0f, 1.0f, 0.6f));
    s.lineView = Ref(&aim.AddComponent<Player::View::LineView>());

    auto& view = player.AddComponent<PlayerView>();
    view.animator = Ref(&animator);
    // The view is given the whole aim object, not its line component.
    view.aimingTrajectory = Ref(&aim);
    s.playerView = Ref(&view);
    auto& skills = player.AddComponent<Player::Controller::SkillController>(content.skills.config);
    skills.skillSpawnPosition = Ref(&spawn);
    s.skillController = Ref(&skills);
    auto& controller = player.AddComponent<Player::Controller::PlayerController>();
    controller.skillController = Ref(&skills);
    controller.playerView = Ref(&view);
    s.playerController = Ref(&controller);
    // Done before activation, so the components wake with the character already at the road's end.
    // If the game scene has no end point, the holder stays where it was created and Build still
    // goes on to activate the character.
    s.PlacePlayer(game);
    player.SetActive(true);
    return s;
}

void CombatScene::PlacePlayer(const GameScene& game) const {
    GameObject* holder = playerHolder.get();
    GameObject* end = game.endPoint.get();
    if (holder == nullptr || end == nullptr) return;
    // Parenting without keeping the world pose and then clearing the local position and rotation
    // puts the holder exactly on the marker. Only the holder is reset; the local rotation of the
    // player object inside it is left alone. The marker is read from the scene passed in, so after
    // a rebuild the caller must pass one that refers to the new end point.
    holder->transform().SetParent(&end->transform(), false);
    holder->transform().SetLocalPosition(engine::math::Vector3::zero());
    holder->transform().SetLocalRotation(engine::math::Quaternion::identity());
}

}  // namespace Tarvix::App
