#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "app/scenes/TouchInput.h"
#include "engine/render/Camera.h"
#include "tarvix/Player/Controller/PlayerController.h"
#include "tarvix/Serpent/Controller/SerpentController.h"

namespace Tarvix::App {

// The autoplayer's aim: every AIM_INTERVAL seconds of game time (and on its first frame) it touches the
// screen where the body part of a visible segment nearest the player character is, through the player's
// touch input when it has one (which refuses touches while play is paused, or that land on the interface),
// else straight through the player character's touch action, as a player would. The interval starts again
// whenever the player character goes into play, so every stage is aimed at the same moments from its start.
class AutoAim : public engine::core::Component {
public:
    static constexpr float AIM_INTERVAL = 0.5f;

    engine::core::Ref<Player::Controller::PlayerController> playerController;
    engine::core::Ref<Serpent::Controller::SerpentController> serpent;
    engine::core::Ref<engine::render::Camera> camera;
    engine::core::Ref<TouchInput> touchInput;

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
