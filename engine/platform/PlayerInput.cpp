/*
 * Registers the component with the input system while enabled; teardown adds nothing, and
 * disabling tolerates a missing system.
 */
#include "engine/platform/PlayerInput.h"

#include "engine/core/World.h"
#include "engine/platform/InputSystem.h"

namespace engine::platform {

void PlayerInput::OnEnable() {
    if (!world().tearingDown()) world().System<InputSystem>().Add(*this);
}

void PlayerInput::OnDisable() {
    if (InputSystem* input = world().FindSystem<InputSystem>()) input->Remove(*this);
}

}  // namespace engine::platform
