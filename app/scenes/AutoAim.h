#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "tarvix/Player/Controller/PlayerController.h"
#include "tarvix/Serpent/Controller/SerpentController.h"

namespace Tarvix::App {

// The autoplayer's aim: every AIM_INTERVAL seconds of game time (and on its first frame) it touches the
// screen where the body part of a visible segment nearest the player character is, through the player
// character's touch action, as a player would.
class AutoAim : public engine::core::Component {
public:
    static constexpr float AIM_INTERVAL = 0.5f;

    engine::core::Ref<Player::Controller::PlayerController> playerController;
    engine::core::Ref<Serpent::Controller::SerpentController> serpent;
    engine::core::Ref<engine::render::Camera> camera;

    // Touches now; false when there was nothing to aim at.
    bool Aim();
    int Touches() const { return touches; }

    void Update() override;

private:
    float untilNextAim = 0.0f;
    int touches = 0;
};

}  // namespace Tarvix::App
