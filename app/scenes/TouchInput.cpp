#include "app/scenes/TouchInput.h"

#include "engine/core/ReferenceMap.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"

namespace Tarvix::App {

bool TouchInput::Touch(engine::math::Vector2 screen) {
    if (!isActiveAndEnabled()) return false;
    Player::Controller::PlayerController* player = playerController.get();
    if (player == nullptr) return false;
    // A press on a button, a card or a panel belongs to the interface, never to the field behind it.
    if (world().System<engine::ui::EventSystem>().IsPointerOverUI(screen)) return false;
    player->OnTouch(screen);
    return true;
}

void TouchInput::RemapReferences(const engine::core::ReferenceMap& map) { map.Remap(playerController); }

}  // namespace Tarvix::App
