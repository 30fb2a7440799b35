#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/platform/Letterbox.h"
#include "engine/platform/WindowSettings.h"

struct SDL_Window;
union SDL_Event;

namespace engine::platform {
class InputSystem;
}

namespace engine::platform::sdl {

// The game's window through SDL2: portrait, resizable, high-density aware, with an OpenGL 3.3 core
// context current on the thread that opened it. It turns SDL's events into the engine's input (the
// mouse's left button and the first finger as one pointer, on the letterboxed field; Escape and the
// back button as the back key) and handles F11 (full screen) itself.
class SdlWindow {
public:
    struct Events {
        bool quit = false;
        // The drawable size or the field changed since the last pump.
        bool resized = false;
    };

    // Null, with the reason, when no display can be reached or no OpenGL 3.3 core context made.
    static std::unique_ptr<SdlWindow> Open(const std::string& title, const WindowSettings& settings, std::string& error);
    // Whether a display can be reached; the reason when not ("no display: DISPLAY is not set").
    static bool DisplayAvailable(std::string& reason);
    // Whether an OpenGL 3.3 core context can be made on the display, tried in a child process (a broken driver
    // can end the process that tries); the reason when not ("no usable OpenGL 3.3 driver (...)").
    static bool OpenGlAvailable(std::string& reason);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Handles every pending event; pointer and back events go to `input` (when given).
    Events PumpEvents(InputSystem* input);
    // The desktop's clipboard (SDL's, which needs the video system this window started).
    static bool SetClipboardText(const std::string& text);
    static std::string ClipboardText();
    void Swap();
    void ToggleFullScreen();

    int drawableWidth() const { return drawableWidth_; }
    int drawableHeight() const { return drawableHeight_; }
    const Letterbox& field() const { return field_; }
    // Screen density of the display the window is on (160 when unknown).
    float dpi() const;
    // Refresh rate of the display in frames per second, 0 when it does not say.
    int refreshRate() const;
    bool vsync() const { return vsync_; }
    // The size and state to keep for the next run (the last windowed size while full screen).
    WindowSettings settings() const;

private:
    SdlWindow() = default;
    void Measure();
    void HandlePointer(const SDL_Event& e, InputSystem* input);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    int windowWidth_ = 0, windowHeight_ = 0, drawableWidth_ = 0, drawableHeight_ = 0;
    Letterbox field_;
    WindowSettings windowed_;
    bool fullScreen_ = false;
    bool vsync_ = false;
    bool mouseDown_ = false;
    bool fingerDown_ = false;
    std::int64_t finger_ = 0;
};

}  // namespace engine::platform::sdl
