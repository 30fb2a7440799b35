#pragma once

#include "engine/core/Event.h"
#include "engine/math/Vector2.h"

namespace engine::platform {

// An input action that delivers a screen position (pixels from the bottom-left corner of the field): a
// press, and the pointer's moves while it stays pressed. Switched on and off; while off it delivers
// nothing.
class InputAction {
public:
    engine::core::Event<engine::math::Vector2> performed;

    bool enabled() const { return enabled_; }
    void Enable() { enabled_ = true; }
    void Disable() { enabled_ = false; }

    // Engine side: the input system hands it the pointer's position.
    void Deliver(engine::math::Vector2 screen) const {
        if (enabled_) performed.Invoke(screen);
    }

private:
    bool enabled_ = true;
};

}  // namespace engine::platform
