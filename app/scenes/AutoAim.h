#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "tarvix/Player/Controller/PlayerController.h"
#include "tarvix/Serpent/Controller/SerpentController.h"

namespace Tarvix::App {

// The autoplayer's aim: every AIM_INTERVAL seconds of game time (and on its first frame) it touches the
// screen where the body part of a visible segment nearest the player character is, as a player would: with
// `throughPointer`, a press and release of the pointer handed to the world's input system (the next frame's
// input reaches the interface and then the player's touch action, which the game switches off while play is
// paused); without, straight through the player character's touch action (the worlds without an input). The interval starts again
// whenever the player character goes into play, so every stage is aimed at the same moments from its start.
class AutoAim : public engine::core::Component {
public:
    static constexpr float AIM_INTERVAL = 0.5f;

    engine::core::Ref<Player::Controller::PlayerController> playerController;
    engine::core::Ref<Serpent::Controller::SerpentController> serpent;
    engine::core::Ref<engine::render::Camera> camera;
    bool throughPointer = false;

    // Touches now; false when there was nothing to aim at.
    bool Aim();
    int Touches() const { return touches; }

    void Update() override;

private:
    float untilNextAim = 0.0f;
    int touches = 0;
    bool inPlay = false;
};

}  // namespace Tarvix::App
