/*
 * Turns touches and skill uses into the character's facing and animations, both held back while
 * the model says dead or on the menu. A touch stores an aim point in the model, and each frame
 * turns the transform towards the position derived there. Skill uses arrive through a subscription
 * made on enable, which needs the skill controller reference that Awake fills in.
 */
#include "tarvix/Player/Controller/PlayerController.h"

#include "engine/core/ReferenceMap.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "tarvix/Player/Controller/SkillController.h"
#include "tarvix/Player/Skill/Model/SkillProjectile.h"
#include "tarvix/Player/View/PlayerView.h"

namespace Tarvix::Player::Controller {

void PlayerController::Awake() {
    // References set beforehand are kept; only an empty one is looked up on this object.
    if (!playerView) playerView.Reset(GetComponent<View::PlayerView>());
    if (!skillController) skillController.Reset(GetComponent<SkillController>());
}

void PlayerController::RemapReferences(const engine::core::ReferenceMap& map) {
    map.Remap(skillController);
    map.Remap(playerView);
}

void PlayerController::OnEnable() {
    if (SkillController* skills = skillController.get())
        skillSubscriptions.Add(skills->OnSkillUsed, [this](Skill::Model::SkillBase& skill) { HandleSkillUsed(skill); });
}

void PlayerController::SetPlayerMenu() {
    playerModel.IsDead = false;
    playerModel.IsOnMenu = true;
    if (View::PlayerView* view = playerView.get()) view->SetPlayerMenu();
}

void PlayerController::SetPlayerGameplay() {
    playerModel.IsDead = false;
    playerModel.IsOnMenu = false;
    if (View::PlayerView* view = playerView.get()) view->SetPlayerGameplay();
}

void PlayerController::SetPlayerDead() {
    // The menu flag keeps its value here; either of the other two setters makes the player alive
    // again.
    playerModel.IsDead = true;
    if (View::PlayerView* view = playerView.get()) view->SetPlayerDead();
}

void PlayerController::OnTouch(engine::math::Vector2 screenPosition) {
    if (playerModel.IsDead || playerModel.IsOnMenu) return;
    engine::render::Camera* camera = engine::render::Camera::main(world());
    if (camera == nullptr) return;
    engine::math::Ray ray = camera->ScreenPointToRay({screenPosition.x, screenPosition.y, 0.0f});
    engine::physics::RaycastHit hit;
    if (!world().System<engine::physics::PhysicsWorld>().Raycast(ray, hit, engine::math::Mathf::Infinity,
                                                                  engine::physics::LayerMask::DefaultRaycastLayers,
                                                                  engine::physics::QueryTriggerInteraction::Ignore))
        return;
    // Only the aim is stored here and Update does the turning, so a touch that hits nothing leaves
    // the former aim in place.
    playerModel.LastPosition = hit.point;
    playerModel.SetLookAtPosition(transform());
}

void PlayerController::Update() {
    if (playerModel.IsDead || playerModel.IsOnMenu) return;
    transform().LookAt(playerModel.LookAtPosition());
}

void PlayerController::HandleSkillUsed(const Skill::Model::SkillBase& skill) {
    if (playerModel.IsDead || playerModel.IsOnMenu) return;
    View::PlayerView* view = playerView.get();
    if (view == nullptr) return;
    // Projectile skills, derived types included, play the attack animation; other skills play the
    // skill animation.
    if (dynamic_cast<const Skill::Model::SkillProjectile*>(&skill) != nullptr) view->TriggerAttackAnimation();
    else view->TriggerSkillAnimation();
}

}  // namespace Tarvix::Player::Controller
