/*
 * Switches the character between menu, gameplay and dead presentation by combining the aim object,
 * a rotation tween and animator triggers. Every trigger passes through SetTrigger, which drops
 * those CanTriggerAnimation refuses.
 */
#include "tarvix/Player/View/PlayerView.h"

#include "engine/core/ReferenceMap.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

namespace Tarvix::Player::View {

void PlayerView::Awake() {
    // An animator assigned beforehand is kept.
    if (!animator) animator.Reset(GetComponent<engine::animation::Animator>());
}

void PlayerView::RemapReferences(const engine::core::ReferenceMap& map) {
    map.Remap(animator);
    map.Remap(aimingTrajectory);
}

void PlayerView::ShowAim(bool shown) {
    if (engine::core::GameObject* aim = aimingTrajectory.get()) aim->SetActive(shown);
}

void PlayerView::SetPlayerMenu() {
    ShowAim(false);
    TriggerIdleAnimation();
    FaceCameraDirection();
}

void PlayerView::SetPlayerGameplay() {
    // The turn is stopped first, so the tween no longer writes the rotation while the character
    // aims.
    StopFacingCamera();
    ShowAim(true);
}

void PlayerView::SetPlayerDead() {
    ShowAim(false);
    FaceCameraDirection();
    TriggerDieAnimation();
}

void PlayerView::FaceCameraDirection() {
    auto& tweens = world().System<engine::tween::TweenManager>();
    // Kills the tweens already running on this transform, so two turns never compete for its
    // rotation.
    tweens.Kill(transform());
    engine::tween::Tweens::LocalRotate(tweens, transform(), engine::math::Vector3(0.0f, 180.0f, 0.0f), FACE_CAMERA_DURATION)
        .SetEase(engine::tween::Ease::Linear);
}

void PlayerView::StopFacingCamera() {
    // FindSystem may give null, and then there is no turn to stop.
    if (auto* tweens = world().FindSystem<engine::tween::TweenManager>()) tweens->Kill(transform());
}

bool PlayerView::CanTriggerAnimation(const std::string& triggerName) const {
    if (triggerName == TRIGGER_DIE || triggerName == TRIGGER_IDLE) return true;
    engine::animation::Animator* a = animator.get();
    // Without an animator the answer is yes, though SetTrigger then has nothing to fire.
    if (a == nullptr) return true;
    engine::animation::AnimatorStateInfo state = a->GetCurrentAnimatorStateInfo(0);
    // The playing state counts by name only when it is the one asked for: "Skill" may follow "Attack".
    bool playing = state.IsName(triggerName);
    // During "Attack" another "Attack" is refused but "Skill" passes. Other names are never
    // refused, even while their state plays.
    return !(playing && (triggerName == TRIGGER_ATTACK || triggerName == TRIGGER_SKILL));
}

void PlayerView::SetTrigger(const std::string& triggerName) {
    if (!CanTriggerAnimation(triggerName)) return;
    if (engine::animation::Animator* a = animator.get()) a->SetTrigger(triggerName);
}

}  // namespace Tarvix::Player::View
