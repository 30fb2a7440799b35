#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "tarvix/Player/Model/PlayerModel.h"

namespace Tarvix::Player::View {
class PlayerView;
}
namespace Tarvix::Player::Skill::Model {
class SkillBase;
}

namespace Tarvix::Player::Controller {

class SkillController;

// The player character: it stands at the road's end and turns to face the ground point of the last touch
// (the aim of its projectiles), plays an animation for each skill use, and switches between the menu,
// gameplay and dead presentations.
class PlayerController : public engine::core::Component {
public:
    engine::core::Ref<SkillController> skillController;
    engine::core::Ref<View::PlayerView> playerView;

    PlayerController() = default;
    PlayerController(const PlayerController& other)
        : Component(other), skillController(other.skillController), playerView(other.playerView) {}

    const Model::PlayerModel& model() const { return playerModel; }

    void SetPlayerMenu();
    void SetPlayerGameplay();
    void SetPlayerDead();
    // The touch action: a screen position. Ignored when dead or on the menu, or when the ray from the main
    // camera through it (every layer but "Ignore Raycast", triggers ignored) meets nothing.
    void OnTouch(engine::math::Vector2 screenPosition);

    void Update() override;
    void RemapReferences(const engine::core::ReferenceMap& map) override;

protected:
    void Awake() override;
    void Start() override { SetPlayerMenu(); }
    void OnEnable() override;
    void OnDisable() override { skillSubscriptions.Clear(); }

private:
    void HandleSkillUsed(const Skill::Model::SkillBase& skill);

    Model::PlayerModel playerModel;
    engine::core::Subscriptions skillSubscriptions;
};

}  // namespace Tarvix::Player::Controller
