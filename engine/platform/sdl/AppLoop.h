#pragma once

#include <functional>

#include "engine/platform/FrameTimes.h"

namespace engine::audio {
class IAudioDevice;
}
namespace engine::core {
class World;
}
namespace engine::render::gl {
class GlRenderer;
}

namespace engine::platform::sdl {

class SdlWindow;

// Runs a world in the window: each frame pumps the window's events into the world's input, steps the
// world with the real time since the previous frame (the world cuts a stall to its longest frame),
// which draws it through the renderer in its render phase, and shows the picture. Frames follow the
// display's refresh (through vsync, or by waiting out the rest of the frame where vsync is missing,
// at the display's rate or else the world's target frame rate).
class AppLoop {
public:
    struct Options {
        // Frames to run; 0 runs until the window is closed.
        int frames = 0;
        // Fixed 1/60 s steps instead of real time (screenshots and benchmarks: the same picture on
        // every machine).
        bool fixedStep = false;
        // Wait out each frame to the display's rate; off runs as fast as the machine goes.
        bool paced = true;
        // After a frame is drawn, before it is shown, with the frame's number (1 for the first).
        std::function<void(int)> afterDraw;
        // Asked before each frame: false steps the world without drawing or showing it (and leaves the frame
        // out of the frame times). Unset, every frame is drawn.
        std::function<bool()> drawFrame;
        // Moved on by each frame's real duration (a device without its own thread plays on that).
        engine::audio::IAudioDevice* audio = nullptr;
    };

    AppLoop(SdlWindow& window, engine::core::World& world, engine::render::gl::GlRenderer& renderer);

    // Returns the number of frames run.
    int Run(const Options& options);
    // How long each frame took to make and show, not counting the pacing wait.
    const FrameTimes& frameTimes() const { return times_; }
    // Draw calls of the last frame.
    int lastDrawCalls() const;

private:
    void ApplyField();

    SdlWindow& window_;
    engine::core::World& world_;
    engine::render::gl::GlRenderer& renderer_;
    FrameTimes times_;
};

}  // namespace engine::platform::sdl
