#pragma once

#include <memory>
#include <string>

#include "app/game/GameOptions.h"
#include "engine/platform/WindowSettings.h"

namespace engine::platform::sdl {
class SdlWindow;
}
namespace engine::render::gl {
class GlRenderer;
}

namespace Tarvix::App {

class GameWorld;
class ReviewPromptOverlay;
class RewardedVideoOverlay;

// A window with the whole game drawn in it: the SDL window and its OpenGL renderer, and the game world the
// headless program plays (the game scene with the menu scene beside it), with the field's textures, the
// interface faces and the renderer attached to the world (the window's pointer reaches the player character
// through the world's input, as every front end's does), and rewarded videos and the store's review prompt shown as overlays in the window. The windowed game and the frame benchmark run
// on it.
class WindowSession {
public:
    // Null, with the message for the player and the exit code, when the window, the renderer, the
    // data assets or the seed do not allow a start.
    static std::unique_ptr<WindowSession> Open(const GameOptions& options, const engine::platform::WindowSettings& window,
                                               std::string& error, int& exitCode);
    ~WindowSession();
    WindowSession(const WindowSession&) = delete;
    WindowSession& operator=(const WindowSession&) = delete;

    engine::platform::sdl::SdlWindow& window() const { return *window_; }
    engine::render::gl::GlRenderer& renderer() const { return *renderer_; }
    GameWorld& game() const { return *game_; }
    RewardedVideoOverlay& videos() const { return *videos_; }
    ReviewPromptOverlay& reviews() const { return *reviews_; }

private:
    WindowSession() = default;

    // Declared so that the world goes first, then the renderer (its GL objects need the context), then
    // the window with the context.
    std::unique_ptr<engine::platform::sdl::SdlWindow> window_;
    std::unique_ptr<engine::render::gl::GlRenderer> renderer_;
    std::unique_ptr<GameWorld> game_;
    std::shared_ptr<RewardedVideoOverlay> videos_;
    std::shared_ptr<ReviewPromptOverlay> reviews_;
};

}  // namespace Tarvix::App
