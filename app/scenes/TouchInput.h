#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "tarvix/Player/Controller/PlayerController.h"

namespace Tarvix::App {

// The player's touch on the field, the game's aiming input: a press that no interface widget took turns the
// player character towards the touched ground. The game flow switches it off (disables it) while a card choice
// pauses play and when a stage stops; switched off, it delivers nothing. Whoever reads the pointer (the window,
// the autoplayer) hands every press to it after the interface's event system.
class TouchInput : public engine::core::Component {
public:
    engine::core::Ref<Player::Controller::PlayerController> playerController;

    // A press at this screen point (pixels from the bottom-left corner); false when it was not delivered
    // (switched off, over the interface, or no player character).
    bool Touch(engine::math::Vector2 screen);

    void RemapReferences(const engine::core::ReferenceMap& map) override;
};

}  // namespace Tarvix::App
