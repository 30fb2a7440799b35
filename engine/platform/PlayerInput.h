#pragma once

#include "engine/core/Component.h"
#include "engine/platform/InputAction.h"

namespace engine::platform {

// The player's input on a scene object: the touch action (mouse or first finger) that game code
// subscribes to. It receives input while the component is active and enabled and its input is
// activated; DeactivateInput switches it off without touching the subscriptions (a paused game).
class PlayerInput : public engine::core::Component {
public:
    PlayerInput() = default;
    PlayerInput(const PlayerInput& other) : Component(other), inputActive_(other.inputActive_) {}
    PlayerInput& operator=(const PlayerInput&) = delete;

    InputAction touchAction;

    void ActivateInput() { inputActive_ = true; }
    void DeactivateInput() { inputActive_ = false; }
    bool inputIsActive() const { return inputActive_; }

    // Engine side: a touch at this screen point; ignored while the input is off.
    void Touch(engine::math::Vector2 screen) const {
        if (inputActive_) touchAction.Deliver(screen);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool inputActive_ = true;
};

}  // namespace engine::platform
