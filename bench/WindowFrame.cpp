// The game's window frame at 540 x 960 on Mesa's software OpenGL (llvmpipe) under a private Xvfb (or
// the display in DISPLAY), on each animated screen of the whole game: the menu coming in, a stage in play
// (the serpent, the skills' effects, the experience bar and the card hands that pause it), the card choice,
// the end panel with its turning god rays and popping reward, the rewarded video's countdown, and the busiest
// moment of a stage: a late stage (its serpent tough enough to stay whole on the road) with every skill of the
// content at its top level, after the serpent has entered the road (as much of it as the road holds, hurried
// on to get there), so every health and shield bar,
// every area, strike, road follower and projectile and the damage numbers are out at once, the cards of the
// level-ups chosen as they come (the first of each hand), also while measured. Each screen
// is reached by a script of clicks (ScreenScript) through the window's mouse, then run for 240 frames at a
// fixed 1/60 s and as fast as the machine goes. Reports the median, 99th percentile and worst time of one frame (world
// step, drawing and showing it), the frames per second the median allows (the goal is 60), the median and
// the most draw calls of a frame, and the heap allocations of the drawing part of a frame after the first frames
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
#include <filesystem>
#include <sstream>
#include <unistd.h>

#include "bench/AllocationCount.h"
#include "app/game/ScreenScript.h"
#include "app/game/WindowMouse.h"
#include "app/game/WindowSession.h"
#include "app/scenes/GameWorld.h"
#include "engine/render/PngFile.h"
#include "tarvix/Player/Controller/SkillController.h"
#include "tarvix/Serpent/Controller/Segment.h"
#include "tarvix/Serpent/Controller/SerpentController.h"
#include "tarvix/Serpent/Model/SerpentModel.h"
#include "engine/path/PathCreator.h"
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
constexpr int FRAMES = 240;

// The clicks that lead from the start to each screen measured.
const char* const ROUTES[] = {
    "expect Terms Panel\nclick Accept All Button\nclick Start Button\n",
    "expect Terms Panel\nclick Accept All Button\nclick Start Button\nwait 1\nclick Play Button\nwait 0.5\n",
    "expect Terms Panel\nclick Accept All Button\nclick Start Button\nwait 1\nclick Play Button\nawait Card 1\n",
    "expect Terms Panel\nclick Accept All Button\nclick Start Button\nwait 1\nclick Play Button\nplayto Skip Button\n",
    "expect Terms Panel\nclick Accept All Button\nclick Start Button\nwait 1\nclick Play Button\nawait Card 1\n"
    "click Reroll Button\n",
    "expect Terms Panel\nclick Accept All Button\nclick Start Button\nwait 1\nclick Play Button\nplay 3.5\n",
};
const char* const SCREENS[] = {"menu", "play", "cards", "end panel", "video", "busiest"};
constexpr int BUSIEST = 5;
// Far enough on that the serpent's health outlasts every skill at its top level for the whole measurement.
constexpr int BUSIEST_STAGE = 400;
// Most game seconds the serpent may take to come out on the road, hurried on at ENTRY_SPEED more than its own
// speed, and the road it leaves before the player character when the road cannot hold it whole.
constexpr float ENTRY_SECONDS = 90.0f;
constexpr float ENTRY_SPEED = 6.0f;
constexpr float ENTRY_LEFT = 18.0f;

// Every skill of the content on the player character at its top level, as a run of lucky card picks would
// leave it.
void LevelEverySkill(Tarvix::App::GameWorld& game) {
    auto& skills = *game.combat.skillController;
    for (const auto& skill : game.content.combat.skills.skills) {
        skills.UpgradeOrAddSkill(skill);
        while (!skill->IsMaxLevel()) skill->LevelUpSkill();
    }
}

// Every body part of the serpent on the road, or as much of it as the road holds: its front so near the end
// that the measured frames at its own speed take it no further than `ENTRY_LEFT` from the player character.
bool SerpentOut(Tarvix::App::GameWorld& game) {
    auto* serpent = game.serpentScene.serpent.get();
    auto* model = serpent != nullptr ? serpent->model() : nullptr;
    if (model == nullptr || model->SerpentSegments.empty()) return false;
    const engine::path::PathCreator* road = game.game.pathComponent.get();
    if (road != nullptr && model->DistanceTraveled >= road->path().length() - ENTRY_LEFT) return true;
    for (const auto& segment : model->SerpentSegments) {
        if (!segment) continue;
        if (segment->BodyParts().size() != static_cast<std::size_t>(segment->NumberOfBodyParts())) return false;
        for (auto* part : segment->BodyParts())
            if (!part->activeSelf()) return false;
    }
    return true;
}

void BM_WindowFrame(benchmark::State& state) {
    // One private display for every screen measured, kept until the program ends.
    static std::unique_ptr<Tarvix::Test::XvfbDisplay> xvfb;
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
    const std::string data = "/tmp/tarvix-window-frame-" + std::to_string(getpid()) + "-" + std::to_string(state.range(0));
    std::filesystem::remove_all(data);
    options.dataDir = data;
    const bool busiest = state.range(0) == BUSIEST;
    if (busiest) options.startStage = BUSIEST_STAGE;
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
    int mostDrawCalls = 0;
    std::vector<int> drawCalls;
    drawCalls.reserve(FRAMES + WARM_UP_FRAMES);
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
            mostDrawCalls = std::max(mostDrawCalls, renderer.lastDrawCalls());
            drawCalls.push_back(renderer.lastDrawCalls());
        }
    };
    std::string why;
    std::ostringstream quiet;
    // TARVIX_BENCH_SHOTS=DIR writes pictures of each screen measured there, to see what was measured.
    const char* shots = std::getenv("TARVIX_BENCH_SHOTS");
    auto writeShot = [&](const std::filesystem::path& file, std::string& failure) {
        engine::render::PngFile picture;
        return renderer.ReadField(picture) && picture.Write(file, failure);
    };
    auto makeScript = [&](const std::string& text) {
        auto commands = Tarvix::App::ScreenScript::Parse(text, why);
        return std::make_unique<Tarvix::App::ScreenScript>(
            std::move(*commands), world,
            [&](engine::math::Vector2 p, bool down) { Tarvix::App::WindowMouse::Send(window, p, down); }, writeShot, quiet);
    };
    auto runScript = [&](Tarvix::App::ScreenScript& script) {
        while (script.BeforeFrame(1.0f / 60.0f)) oneFrame();
        if (script.failed()) state.SkipWithError(script.error().c_str());
        return !script.failed();
    };
    // The route to the screen, then the first frames on it, before the measured ones.
    if (!runScript(*makeScript(ROUTES[state.range(0)]))) return;
    // Played on through the measurement, choosing cards as they come.
    std::unique_ptr<Tarvix::App::ScreenScript> playing;
    if (busiest) {
        LevelEverySkill(session->game());
        auto entering = makeScript("play " + std::to_string(ENTRY_SECONDS) + "\n");
        auto* model = session->game().serpentScene.serpent->model();
        while (!SerpentOut(session->game()) && entering->BeforeFrame(1.0f / 60.0f)) {
            if (model != nullptr) model->DistanceTraveled += ENTRY_SPEED / 60.0f;
            oneFrame();
        }
        if (!SerpentOut(session->game())) {
            state.SkipWithError("the serpent did not come out on the road");
            return;
        }
        playing = makeScript("play 100000\n");
    }
    frame = 0;
    times.Clear();
    renderAllocations = 0;
    allocationsPerFrame.clear();
    mostDrawCalls = 0;
    drawCalls.clear();
    int measuredFrames = 0;
    auto measured = [&] {
        if (playing) playing->BeforeFrame(1.0f / 60.0f);
        oneFrame();
        // A picture every second of the measured frames, to see what they drew (outside the timing).
        if (shots != nullptr && ++measuredFrames % 60 == 0) {
            std::string failure;
            writeShot(std::filesystem::path(shots) /
                          (std::string(SCREENS[state.range(0)]) + "-" + std::to_string(measuredFrames / 60) + ".png"),
                      failure);
        }
    };
    for (int i = 0; i < WARM_UP_FRAMES; ++i) measured();
    for (auto _ : state) measured();
    if (shots != nullptr) {
        std::string failure;
        writeShot(std::filesystem::path(shots) / (std::string(SCREENS[state.range(0)]) + ".png"), failure);
    }

    engine::platform::FrameTimes::Summary s = times.Summarize();
    state.counters["median_ms"] = s.median * 1e3;
    state.counters["p99_ms"] = s.p99 * 1e3;
    state.counters["worst_ms"] = s.worst * 1e3;
    state.counters["fps_at_median"] = s.median > 0 ? 1.0 / s.median : 0.0;
    state.counters["draw_calls_most"] = mostDrawCalls;
    std::sort(drawCalls.begin(), drawCalls.end());
    state.counters["draw_calls_median"] = drawCalls.empty() ? 0 : drawCalls[drawCalls.size() / 2];
    state.counters["skills"] = static_cast<double>(session->game().combat.skillController->PlayerSkills().size());
    state.counters["render_allocs_mean"] = s.frames > 0 ? static_cast<double>(renderAllocations) / s.frames : 0.0;
    // A steady frame: new glyphs, a new road's mesh or a new material upload only now and then.
    std::sort(allocationsPerFrame.begin(), allocationsPerFrame.end());
    state.counters["render_allocs_median"] =
        allocationsPerFrame.empty() ? 0.0 : static_cast<double>(allocationsPerFrame[allocationsPerFrame.size() / 2]);
    state.SetLabel(std::string(SCREENS[state.range(0)]) + ", " + engine::render::gl::GlRenderer::Description() + ", " +
                   std::to_string(field.width) + "x" + std::to_string(field.height));
    session.reset();
    std::filesystem::remove_all(data);
}

BENCHMARK(BM_WindowFrame)->DenseRange(0, 5)->Iterations(FRAMES)->Unit(benchmark::kMillisecond);

}  // namespace
