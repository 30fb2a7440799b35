#pragma once

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Tarvix::Player::View {

// The player character's presentation: its animations, its aim line and its turn to the camera.
class PlayerView : public engine::core::Component {
public:
    static inline const std::string TRIGGER_ATTACK = "Attack";
    static inline const std::string TRIGGER_DIE = "Die";
    static inline const std::string TRIGGER_IDLE = "Idle";
    static inline const std::string TRIGGER_SKILL = "Skill";
    // The turn to the camera.
    static constexpr float FACE_CAMERA_DURATION = 0.5f;

    engine::core::Ref<engine::animation::Animator> animator;
    engine::core::Ref<engine::core::GameObject> aimingTrajectory;

    PlayerView() = default;
    PlayerView(const PlayerView& other) : Component(other), animator(other.animator), aimingTrajectory(other.aimingTrajectory) {}

    void SetPlayerMenu();
    void SetPlayerGameplay();
    void SetPlayerDead();
    void TriggerAttackAnimation() { SetTrigger(TRIGGER_ATTACK); }
    void TriggerSkillAnimation() { SetTrigger(TRIGGER_SKILL); }
    void TriggerIdleAnimation() { SetTrigger(TRIGGER_IDLE); }
    void TriggerDieAnimation() { SetTrigger(TRIGGER_DIE); }
    // Tweens the local rotation to (0, 180, 0) over FACE_CAMERA_DURATION, linearly.
    void FaceCameraDirection();
    // Stops a turn to the camera still under way (the character aims again).
    void StopFacingCamera();

    // "Die" and "Idle" always; "Attack" not while the attack plays, "Skill" not while the skill plays.
    bool CanTriggerAnimation(const std::string& triggerName) const;

    void RemapReferences(const engine::core::ReferenceMap& map) override;

protected:
    void Awake() override;

private:
    void SetTrigger(const std::string& triggerName);
    void ShowAim(bool shown);
};

}  // namespace Tarvix::Player::View
