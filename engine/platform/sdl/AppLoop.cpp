/*
 * Drives the world frame by frame from the window. Each pass pumps events into the input system,
 * steps the world, advances the audio device if there is one, then swaps buffers and waits out the
 * frame if it was drawn. The window's letterboxed field is passed to the world's screen and the
 * renderer before the first frame and again after each resize.
 */
#include "engine/platform/sdl/AppLoop.h"

#include <chrono>
#include <thread>

#include "engine/audio/IAudioDevice.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/World.h"
#include "engine/platform/InputSystem.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderer.h"

namespace engine::platform::sdl {

using Clock = std::chrono::steady_clock;

AppLoop::AppLoop(SdlWindow& window, engine::core::World& world, engine::render::gl::GlRenderer& renderer)
    : window_(window), world_(world), renderer_(renderer) {}

int AppLoop::lastDrawCalls() const { return renderer_.lastDrawCalls(); }

void AppLoop::ApplyField() {
    const Letterbox& f = window_.field();
    // An empty field keeps the last resolution in the world's screen.
    if (f.width > 0 && f.height > 0) world_.screen().SetResolution(f.width, f.height);
    world_.screen().dpi = window_.dpi();
    renderer_.SetViewport(f.x, f.y, f.width, f.height, window_.drawableWidth(), window_.drawableHeight());
}

int AppLoop::Run(const Options& options) {
    InputSystem& input = world_.System<InputSystem>();
    ApplyField();
    int rate = window_.refreshRate();
    if (rate <= 0) rate = world_.time().targetFrameRate > 0 ? world_.time().targetFrameRate : 60;
    // At 60 frames a second the period is about 16.7 ms.
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
    Clock::time_point last = Clock::now();
    int frame = 0;
    while (options.frames <= 0 || frame < options.frames) {
        Clock::time_point start = Clock::now();
        SdlWindow::Events events = window_.PumpEvents(&input);
        if (events.quit) break;
        if (events.resized) ApplyField();
        float dt = options.fixedStep ? engine::core::FrameLoop::FIXED_DELTA : std::chrono::duration<float>(start - last).count();
        last = start;
        // Decided before the step, because the world draws during Step.
        const bool draw = !options.drawFrame || options.drawFrame();
        world_.System<engine::render::RenderSystem>().SetDrawing(draw);
        world_.Step(dt);
        if (options.audio != nullptr) options.audio->Advance(world_.time().unscaledDeltaTime);
        ++frame;
        if (options.afterDraw) options.afterDraw(frame);
        // An undrawn frame still counts towards options.frames, but skips the swap, the timing and
        // the pacing wait.
        if (!draw) continue;
        window_.Swap();
        // Taken after the swap, so a wait for vsync counts both in the frame time and towards the
        // period.
        Clock::time_point done = Clock::now();
        times_.Add(std::chrono::duration<double>(done - start).count());
        // Where vsync did not wait for the display, wait out the frame ourselves.
        if (options.paced && done - start < period) std::this_thread::sleep_until(start + period);
    }
    return frame;
}

}  // namespace engine::platform::sdl
