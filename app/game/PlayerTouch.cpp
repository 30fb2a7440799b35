/*
 * Passes touches from the input component on the same object to the player controller while this
 * component is enabled.
 */
#include "app/game/PlayerTouch.h"

#include "engine/core/ReferenceMap.h"
#include "engine/platform/PlayerInput.h"
#include "tarvix/Player/Controller/PlayerController.h"

namespace Tarvix::App {

void PlayerTouch::OnEnable() {
    auto* input = GetComponent<engine::platform::PlayerInput>();
    if (input == nullptr) return;
    touches_.Add(input->touchAction.performed, [this](engine::math::Vector2 screen) {
        // The reference is resolved at each touch, so a touch without a controller is simply
        // dropped.
        if (Player::Controller::PlayerController* controller = playerController.get()) controller->OnTouch(screen);
    });
}

void PlayerTouch::OnDisable() { touches_.Clear(); }

void PlayerTouch::RemapReferences(const engine::core::ReferenceMap& map) { map.Remap(playerController); }

}  // namespace Tarvix::App
