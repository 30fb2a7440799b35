/*
 * Runs the game in a window from reading the options to the exit code. Run reads the script if
 * there is one, picks the window settings, opens the session, sets up the loop's callbacks, and
 * hands control to the loop. The script and the screenshot do their work in those callbacks,
 * between frames, and leave their results in locals that are read once the loop returns. Whatever
 * the callbacks capture by reference must therefore be declared in Run itself and outlive the
 * loop.
 */
#include "app/game/WindowedGame.h"

#include <SDL2/SDL.h>

#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "app/game/PracticeLaunch.h"
#include "app/game/ScreenScript.h"
#include "app/game/WindowMouse.h"
#include "app/game/WindowSession.h"
#include "app/scenes/GameWorld.h"
#include "engine/audio/sdl/SdlAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/platform/StoredSettings.h"
#include "engine/platform/sdl/AppLoop.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/PngFile.h"
#include "engine/render/gl/GlRenderer.h"

namespace Tarvix::App {

using engine::platform::WindowSettings;


bool WindowedGame::DisplayAvailable(std::string& reason) {
    // OpenGL is tried only when a display was found, so the reason comes from the first check that
    // failed.
    return engine::platform::sdl::SdlWindow::DisplayAvailable(reason) && engine::platform::sdl::SdlWindow::OpenGlAvailable(reason);
}

// Returns 2 for a script that cannot be read, the session's own code when it does not open, 1 for
// a script that failed or a screenshot that was not written, and 0 otherwise.
int WindowedGame::Run(std::ostream& out, std::ostream& err) {
    const bool screenshot = options_.screenshot.has_value();
    std::optional<std::vector<ScreenScript::Command>> script;
    if (options_.script) {
        std::string why;
        script = ScreenScript::Read(*options_.script, why);
        if (!script) {
            err << "tarvix: --script: " << why << "\n";
            return 2;
        }
    }
    // A screenshot or a script always runs in the default window and leaves the player's window settings alone.
    const bool scripted = screenshot || script.has_value();
    // Stays empty in a scripted run. The save after the loop tests this same optional, so a run
    // that did not load the settings cannot write them either.
    std::optional<engine::platform::StoredSettings> stored;
    WindowSettings windowSettings;
    if (!scripted) {
        stored.emplace(engine::platform::StoredSettings::DefaultFile(options_.dataDir));
        windowSettings = WindowSettings::Load(*stored);
    }
    // Applied after loading, so a size given in the options wins over the stored one; each
    // dimension is overridden on its own.
    if (options_.windowWidth) windowSettings.width = *options_.windowWidth;
    if (options_.windowHeight) windowSettings.height = *options_.windowHeight;
    std::string error;
    int code = 0;
    std::unique_ptr<WindowSession> session = WindowSession::Open(options_, windowSettings, error, code);
    if (!session) {
        err << "tarvix: " << error << "\n";
        return code;
    }

    // Declared after the session and so destroyed before it: the device is opened on the mixer
    // that belongs to the session's game, which has to be there for as long as the device is.
    std::unique_ptr<engine::audio::IAudioDevice> sound;
    if (!scripted) sound = engine::audio::sdl::SdlAudioDevice::OpenOrSilent(session->game().softwareMixer);

    engine::core::World& world = session->game().world;
    engine::platform::sdl::AppLoop loop(session->window(), world, session->renderer());
    engine::platform::sdl::AppLoop::Options run;
    run.audio = sound.get();
    bool written = false;
    // Shared by the script and the screenshot option. On false, why holds the reason, either from
    // here or from writing the PNG.
    auto writeShot = [&](const std::filesystem::path& file, std::string& why) {
        engine::render::PngFile picture;
        if (!session->renderer().ReadField(picture)) {
            why = "the field has no pixels";
            return false;
        }
        return picture.Write(file, why);
    };
    std::unique_ptr<ScreenScript> player;
    if (script) {
        // The commands are moved out, but the optional itself still counts as set. From here on,
        // player is what tells whether a script runs.
        player = std::make_unique<ScreenScript>(
            std::move(*script), world,
            [&](engine::math::Vector2 screen, bool down) { WindowMouse::Send(session->window(), screen, down); }, writeShot, out);
        player->SetWindowShots([&](const std::filesystem::path& file, ScreenScript::WindowPicture& about, std::string& why) {
            engine::render::PngFile picture;
            if (!session->renderer().ReadWindow(picture)) {
                why = "the window has no pixels";
                return false;
            }
            // With a picture 800 rows high and a field at y 50 that is 600 high, the field's top
            // row is 800 - 50 - 600 = 150.
            const auto& field = session->window().field();
            about.width = picture.width;
            about.height = picture.height;
            // The field's rectangle counts from the bottom in GL; the picture's rows from the top.
            about.field = {static_cast<float>(field.x), static_cast<float>(picture.height - field.y - field.height),
                           static_cast<float>(field.width), static_cast<float>(field.height)};
            return picture.Write(file, why);
        });
        // The first command runs before the first frame's events are pumped.
        player->BeforeFrame(0.0f);
    }
    const int shotFrame = options_.frames.value_or(GameOptions::SCREENSHOT_FRAMES);
    if (scripted) {
        // With both a screenshot and a frame count, shotFrame already holds that count. With a
        // script alone and no count, the limit is left at the loop's default and the script's end
        // closes the run.
        if (screenshot) run.frames = shotFrame;
        else if (options_.frames) run.frames = *options_.frames;
        run.fixedStep = true;
        run.paced = false;
        run.drawFrame = [&] {
            // Fixed steps are the same frames on any machine only if the record's first load is answered
            // before the next frame, as in the headless run; a fast undrawn frame would outrun it.
            session->game().AwaitRecordLoad();
            return player ? player->DrawsNextFrame() : true;
        };
        run.afterDraw = [&](int frame) {
            // Taken before the script's next command runs, so the picture shows the frame just
            // drawn and not the effect of a later command.
            if (screenshot && frame == shotFrame) {
                std::string why;
                written = writeShot(*options_.screenshot, why);
                if (!written) err << "tarvix: the screenshot cannot be written: " << why << "\n";
            }
            // A script that has ended closes the run through a quit event. With a screenshot
            // pending the loop goes on instead, since quitting early could end it before
            // shotFrame.
            if (player && !player->BeforeFrame(engine::core::FrameLoop::FIXED_DELTA) && !screenshot) {
                SDL_Event quit{};
                quit.type = SDL_QUIT;
                SDL_PushEvent(&quit);
            }
        };
    }
    // --road: the practice starts where the player would press Play, once the menu is at rest.
    std::optional<std::string> road = options_.road;
    if (road) {
        // Wraps the callback set above, which is empty in an unscripted run, hence the test before
        // calling it. It is captured by value because this local ends with the block, long before
        // the loop runs.
        std::function<void(int)> after = std::move(run.afterDraw);
        run.afterDraw = [&, after](int frame) {
            // Tried after each frame until it succeeds; clearing road then keeps the practice from
            // being started a second time.
            if (road && PracticeLaunch::TryStart(session->game(), *road)) road.reset();
            if (after) after(frame);
        };
    }
    int frames = loop.Run(run);
    if (sound) sound->Stop();
    // The times are in seconds and are printed in milliseconds: 0.0166 becomes 16.60.
    engine::platform::FrameTimes::Summary times = loop.frameTimes().Summarize();
    engine::core::Log::Info("{} frames: {:.2f} ms median, {:.2f} ms at the 99th percentile, {:.2f} ms worst; {} draw calls a frame",
                            frames, times.median * 1e3, times.p99 * 1e3, times.worst * 1e3, loop.lastDrawCalls());
    if (stored) {
        session->window().settings().Save(*stored);
        stored->Save();
    }
    // Checked before the screenshot, so a failed script gives 1 even when the picture was written.
    if (player && player->failed()) {
        err << "tarvix: " << player->error() << "\n";
        return 1;
    }
    if (!screenshot) return 0;
    if (!written) {
        // Only an early close is reported here. If the loop stopped after 45 of 120 frames, no
        // write was attempted; a write that failed has already printed its own reason.
        if (frames < shotFrame) err << "tarvix: the window was closed before the screenshot was taken\n";
        return 1;
    }
    nlohmann::json line = {{"screenshot", *options_.screenshot}, {"frames", frames},
                           {"width", world.screen().width},      {"height", world.screen().height},
                           {"drawCalls", loop.lastDrawCalls()}};
    out << line.dump() << "\n";
    return 0;
}

}  // namespace Tarvix::App
