#pragma once

#include "engine/math/Vector2.h"

namespace engine::platform::sdl {
class SdlWindow;
}

namespace Tarvix::App {

// The window's mouse as a script or a benchmark works it: a press or release of the left button at a point of
// the field (screen pixels from its bottom-left corner), queued as the window's own mouse events, so the game
// hears it through its input alone at the next pump.
class WindowMouse {
public:
    static void Send(engine::platform::sdl::SdlWindow& window, engine::math::Vector2 screen, bool down);
};

}  // namespace Tarvix::App
