#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "tarvix/Game/Controller/GameController.h"
#include "tarvix/Player/Controller/PlayerController.h"

namespace Tarvix::App {

// Desktop play without a pointer. The left and right arrows (or A and D) turn the player character's aim while
// held: the ground point ahead of it in the new direction goes to the touch action as a press there would, so
// the turn follows every rule a touch does. Escape (the back key) opens the settings window from the menu and
// closes it again. The main buttons and shortcut keys of the screens are the interface's (ScreenKeys).
class KeyboardPlay : public engine::core::Component {
public:
    static constexpr float TURN_DEGREES_PER_SECOND = 150.0f;
    // How far ahead of the player character the aimed ground point lies.
    static constexpr float AIM_DISTANCE = 3.0f;

    engine::core::Ref<Player::Controller::PlayerController> playerController;
    engine::core::Ref<engine::render::Camera> camera;
    engine::core::Ref<Game::Controller::GameController> gameController;
    engine::core::Ref<engine::core::GameObject> settingsWindow;
    engine::core::Ref<engine::ui::Button> settingsButton;
    engine::core::Ref<engine::ui::Button> settingsCloseButton;

    KeyboardPlay() = default;
    KeyboardPlay(const KeyboardPlay& other)
        : Component(other), playerController(other.playerController), camera(other.camera), gameController(other.gameController),
          settingsWindow(other.settingsWindow), settingsButton(other.settingsButton), settingsCloseButton(other.settingsCloseButton) {}
    KeyboardPlay& operator=(const KeyboardPlay&) = delete;

    // Touches sent by the arrow keys.
    int aimTouches() const { return aimTouches_; }

    void Update() override;
    void RemapReferences(const engine::core::ReferenceMap& map) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Back();

    bool turning_ = false;
    // Degrees from the world's forward (z) towards its right (x).
    float aimDegrees_ = 0.0f;
    int aimTouches_ = 0;
    engine::core::Subscriptions subscriptions_;
};

}  // namespace Tarvix::App
