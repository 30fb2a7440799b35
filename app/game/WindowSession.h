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

class CombatWorld;
class PracticeRound;

// A window with the game's world drawn in it: the SDL window and its OpenGL renderer, and the stage the
// headless game plays (the road of the seed with its scenery, the serpent, the player character at the
// road's end fighting it with its skills, aimed by the autoplayer and by the player's touches), started
// again after every end, with the field's textures, the interface faces and the renderer attached to the
// world. The windowed game and the frame benchmark run on it.
class WindowSession {
public:
    // The stage the practice round plays: the first one where every segment kind can appear.
    static constexpr int PRACTICE_STAGE = 5;

    // Null, with the message for the player and the exit code, when the window, the renderer, the
    // data assets or the seed do not allow a start.
    static std::unique_ptr<WindowSession> Open(const GameOptions& options, const engine::platform::WindowSettings& window,
                                               std::string& error, int& exitCode);
    ~WindowSession();
    WindowSession(const WindowSession&) = delete;
    WindowSession& operator=(const WindowSession&) = delete;

    engine::platform::sdl::SdlWindow& window() const { return *window_; }
    engine::render::gl::GlRenderer& renderer() const { return *renderer_; }
    CombatWorld& stage() const { return *stage_; }
    PracticeRound& round() const { return *round_; }

private:
    WindowSession() = default;

    // Declared so that the world goes first, then the renderer (its GL objects need the context), then
    // the window with the context.
    std::unique_ptr<engine::platform::sdl::SdlWindow> window_;
    std::unique_ptr<engine::render::gl::GlRenderer> renderer_;
    std::unique_ptr<CombatWorld> stage_;
    PracticeRound* round_ = nullptr;
};

}  // namespace Tarvix::App
