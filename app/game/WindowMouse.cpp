/*
 * Converts a point of the field to SDL's window coordinates and queues left-button events there.
 */
#include "app/game/WindowMouse.h"

#include <SDL2/SDL.h>

#include "engine/platform/sdl/SdlWindow.h"

namespace Tarvix::App {

void WindowMouse::Send(engine::platform::sdl::SdlWindow& window, engine::math::Vector2 screen, bool down) {
    SDL_Window* sdl = SDL_GL_GetCurrentWindow();
    // The window is found through the GL context current on this thread; without one nothing is
    // sent.
    if (sdl == nullptr) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(sdl, &w, &h);
    const engine::platform::Letterbox& field = window.field();
    // Field pixels from the bottom-left corner to window points from the top-left corner.
    const float toPoints = window.drawableWidth() > 0 ? static_cast<float>(w) / static_cast<float>(window.drawableWidth()) : 1.0f;
    const float x = (static_cast<float>(field.x) + screen.x) * toPoints;
    // field.y counts up from the bottom, SDL's y down from the top: with drawable height 1200,
    // field.y 100, screen.y 300 and toPoints 0.5, y is 400.
    const float y = (static_cast<float>(window.drawableHeight() - field.y) - screen.y) * toPoints;
    const Uint32 id = SDL_GetWindowID(sdl);
    if (down) {
        // Moves the pointer to the spot before the button goes down; a release sends no motion.
        SDL_Event motion{};
        motion.type = SDL_MOUSEMOTION;
        motion.motion.windowID = id;
        motion.motion.x = static_cast<int>(x);
        motion.motion.y = static_cast<int>(y);
        SDL_PushEvent(&motion);
    }
    SDL_Event button{};
    button.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    button.button.windowID = id;
    button.button.button = SDL_BUTTON_LEFT;
    button.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    button.button.clicks = 1;
    button.button.x = static_cast<int>(x);
    button.button.y = static_cast<int>(y);
    SDL_PushEvent(&button);
}

}  // namespace Tarvix::App
