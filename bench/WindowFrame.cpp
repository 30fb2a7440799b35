// The game's window frame at 540 x 960 on Mesa's software OpenGL (llvmpipe) under a private Xvfb (or
// the display in DISPLAY): the window's stage of seed 1 at stage 5 (every segment kind can appear), the
// player character's skills and effects fighting the serpent, with its kills, pull-backs and restarts,
// run for 1200 frames at a fixed 1/60 s and as fast as the machine goes. Reports the median, 99th percentile and worst time of one frame (world
// step, drawing and showing it), the frames per second the median allows (the goal is 60), the draw
// calls of a frame, and the heap allocations of the drawing part of a frame after the first frames
// (mean and median; the counter also sees the C++ allocations of Mesa's shader compiler, which builds a
// new variant the first time a combination of drawing state is used).
// Skips when neither a display nor Xvfb is there.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "bench/AllocationCount.h"
#include "app/game/WindowSession.h"
#include "app/scenes/GameWorld.h"
#include "engine/core/World.h"
#include "engine/platform/FrameTimes.h"
#include "engine/platform/InputSystem.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderer.h"
#include "tests/app/window/XvfbDisplay.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int WARM_UP_FRAMES = 60;
constexpr int FRAMES = 1200;

void BM_WindowFrame(benchmark::State& state) {
    std::unique_ptr<Tarvix::Test::XvfbDisplay> xvfb;
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
        xvfb = std::make_unique<Tarvix::Test::XvfbDisplay>();
        if (!xvfb->started()) {
            state.SkipWithError(("no display: " + xvfb->reason()).c_str());
            return;
        }
        setenv("DISPLAY", xvfb->display().c_str(), 1);
    }
    Tarvix::App::GameOptions options;
    options.seed = 1;
    std::string error;
    int code = 0;
    auto session = Tarvix::App::WindowSession::Open(options, engine::platform::WindowSettings{}, error, code);
    if (!session) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    engine::core::World& world = session->game().world;
    auto& window = session->window();
    auto& renderer = session->renderer();
    auto& rendering = world.System<engine::render::RenderSystem>();
    auto& input = world.System<engine::platform::InputSystem>();
    const auto& field = window.field();
    world.screen().SetResolution(field.width, field.height);
    renderer.SetViewport(field.x, field.y, field.width, field.height, window.drawableWidth(), window.drawableHeight());

    // The world steps without drawing; the drawing runs on its own so that its allocations can be told
    // apart from the game's.
    rendering.SetRenderer(nullptr);
    engine::platform::FrameTimes times;
    long long renderAllocations = 0;
    std::vector<long long> allocationsPerFrame;
    allocationsPerFrame.reserve(FRAMES + WARM_UP_FRAMES);
    int frame = 0;
    auto oneFrame = [&] {
        Clock::time_point start = Clock::now();
        window.PumpEvents(&input);
        world.Step(1.0f / 60.0f);
        long long before = allocationCount.load(std::memory_order_relaxed);
        rendering.SetRenderer(&renderer);
        rendering.Step(world);
        rendering.SetRenderer(nullptr);
        long long made = allocationCount.load(std::memory_order_relaxed) - before;
        window.Swap();
        ++frame;
        if (frame > WARM_UP_FRAMES) {
            times.Add(std::chrono::duration<double>(Clock::now() - start).count());
            renderAllocations += made;
            allocationsPerFrame.push_back(made);
        }
    };
    for (int i = 0; i < WARM_UP_FRAMES; ++i) oneFrame();
    for (auto _ : state) oneFrame();

    engine::platform::FrameTimes::Summary s = times.Summarize();
    state.counters["median_ms"] = s.median * 1e3;
    state.counters["p99_ms"] = s.p99 * 1e3;
    state.counters["worst_ms"] = s.worst * 1e3;
    state.counters["fps_at_median"] = s.median > 0 ? 1.0 / s.median : 0.0;
    state.counters["draw_calls"] = renderer.lastDrawCalls();
    state.counters["render_allocs_mean"] = s.frames > 0 ? static_cast<double>(renderAllocations) / s.frames : 0.0;
    // A steady frame: new glyphs, a new road's mesh or a new material upload only now and then.
    std::sort(allocationsPerFrame.begin(), allocationsPerFrame.end());
    state.counters["render_allocs_median"] =
        allocationsPerFrame.empty() ? 0.0 : static_cast<double>(allocationsPerFrame[allocationsPerFrame.size() / 2]);
    state.SetLabel(engine::render::gl::GlRenderer::Description() + ", " + std::to_string(field.width) + "x" +
                   std::to_string(field.height));
}

BENCHMARK(BM_WindowFrame)->Iterations(FRAMES)->Unit(benchmark::kMillisecond);

}  // namespace
