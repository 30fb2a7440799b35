#include "app/game/WindowedGame.h"

#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "app/game/WindowSession.h"
#include "app/scenes/CombatWorld.h"
#include "engine/audio/SoftwareMixer.h"
#include "engine/audio/sdl/SdlAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/platform/StoredSettings.h"
#include "engine/platform/sdl/AppLoop.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/PngFile.h"
#include "engine/render/gl/GlRenderer.h"

namespace Tarvix::App {

using engine::platform::WindowSettings;

bool WindowedGame::DisplayAvailable(std::string& reason) { return engine::platform::sdl::SdlWindow::DisplayAvailable(reason); }

int WindowedGame::Run(std::ostream& out, std::ostream& err) {
    const bool screenshot = options_.screenshot.has_value();
    // A screenshot is always taken in the default window and leaves the player's settings alone.
    std::optional<engine::platform::StoredSettings> stored;
    WindowSettings windowSettings;
    if (!screenshot) {
        stored.emplace(engine::platform::StoredSettings::DefaultFile(options_.dataDir));
        windowSettings = WindowSettings::Load(*stored);
    }
    std::string error;
    int code = 0;
    std::unique_ptr<WindowSession> session = WindowSession::Open(options_, windowSettings, error, code);
    if (!session) {
        err << "tarvix: " << error << "\n";
        return code;
    }

    std::shared_ptr<engine::audio::SoftwareMixer> mixer;
    std::unique_ptr<engine::audio::IAudioDevice> sound;
    if (!screenshot) {
        mixer = std::make_shared<engine::audio::SoftwareMixer>();
        sound = engine::audio::sdl::SdlAudioDevice::OpenOrSilent(mixer);
    }

    engine::core::World& world = session->stage().world;
    int destroyed = 0;
    engine::core::Subscriptions counting;
    counting.Add(session->stage().serpent().OnSegmentDestroyed, [&] { ++destroyed; });
    engine::platform::sdl::AppLoop loop(session->window(), world, session->renderer());
    engine::platform::sdl::AppLoop::Options run;
    run.audio = sound.get();
    bool written = false;
    const int shotFrames = options_.frames.value_or(GameOptions::SCREENSHOT_FRAMES);
    if (screenshot) {
        run.frames = shotFrames;
        run.fixedStep = true;
        run.paced = false;
        run.afterDraw = [&](int frame) {
            if (frame != shotFrames) return;
            engine::render::PngFile picture;
            std::string why;
            if (!session->renderer().ReadField(picture)) why = "the field has no pixels";
            else if (picture.Write(*options_.screenshot, why)) written = true;
            if (!written) err << "tarvix: the screenshot cannot be written: " << why << "\n";
        };
    }
    int frames = loop.Run(run);
    if (sound) sound->Stop();
    engine::platform::FrameTimes::Summary times = loop.frameTimes().Summarize();
    engine::core::Log::Info("{} frames: {:.2f} ms median, {:.2f} ms at the 99th percentile, {:.2f} ms worst; {} draw calls a frame",
                            frames, times.median * 1e3, times.p99 * 1e3, times.worst * 1e3, loop.lastDrawCalls());
    if (stored) {
        session->window().settings().Save(*stored);
        stored->Save();
    }
    if (!screenshot) return 0;
    if (!written) {
        if (frames < shotFrames) err << "tarvix: the window was closed before the screenshot was taken\n";
        return 1;
    }
    nlohmann::json line = {{"screenshot", *options_.screenshot}, {"frames", frames},
                           {"width", world.screen().width},      {"height", world.screen().height},
                           {"drawCalls", loop.lastDrawCalls()}, {"seed", session->stage().seed},
                           {"destroyed", destroyed}};
    out << line.dump() << "\n";
    return 0;
}

}  // namespace Tarvix::App
