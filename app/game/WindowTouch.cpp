/*
 * Passes each performed touch of the player input beside it on to the stage's touch input while
 * enabled, looking the target up anew every time so that a vanished one is skipped.
 */
#include "app/game/WindowTouch.h"

#include "engine/core/ReferenceMap.h"
#include "engine/platform/PlayerInput.h"

namespace Tarvix::App {

void WindowTouch::OnEnable() {
    auto* input = GetComponent<engine::platform::PlayerInput>();
    if (input == nullptr) return;
    touches_.Add(input->touchAction.performed, [this](engine::math::Vector2 screen) {
        if (TouchInput* touch = touchInput.get()) touch->Touch(screen);
    });
}

void WindowTouch::OnDisable() { touches_.Clear(); }

void WindowTouch::RemapReferences(const engine::core::ReferenceMap& map) { map.Remap(touchInput); }

}  // namespace Tarvix::App
