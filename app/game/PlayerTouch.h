#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Tarvix::Player::Controller {
class PlayerController;
}

namespace Tarvix::App {

// Hands the touch action of the player input on its object to the player character's controller, as
// the input component of an editor's scene would: while enabled, every touch turns the character
// towards the touched ground point.
class PlayerTouch : public engine::core::Component {
public:
    engine::core::Ref<Player::Controller::PlayerController> playerController;

    void RemapReferences(const engine::core::ReferenceMap& map) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::core::Subscriptions touches_;
};

}  // namespace Tarvix::App
