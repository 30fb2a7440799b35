#include "app/game/GameApp.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/cli/OutputCheck.h"
#include "app/content/AssetsFolder.h"
#include "app/content/ContentCheck.h"
#include "app/content/ContentError.h"
#include "app/game/HeadlessGame.h"
#include "app/game/WindowedGame.h"
#include "engine/platform/DataFolder.h"

namespace Tarvix::App {

int GameApp::Run(std::ostream& out, std::ostream& err) {
    std::string noWindow;
    const bool window = !options_.headless && WindowedGame::DisplayAvailable(noWindow);
    // The screenshot is drawn by the game window: without one it is refused here, before anything runs,
    // rather than exiting 0 without a file.
    if (options_.screenshot && !window) {
        err << "tarvix: --screenshot needs the game window (" << (options_.headless ? "--headless runs without one" : noWindow)
            << "); no picture was written\n";
        return REFUSED;
    }
    if (options_.dataDir) {
        // A folder the player names must really hold the data; the stores' in-memory fallback would lose it.
        if (std::optional<std::string> problem = engine::platform::PrepareDataFolder(*options_.dataDir)) {
            err << "tarvix: --data-dir: " << *problem << "\n";
            return REFUSED;
        }
    }
    if (window) return WindowedGame(options_).Run(out, err);
    if (!options_.headless) err << "tarvix: " << noWindow << "; running headless.\n";
    return RunHeadless(out, err);
}

// The whole game headless, played by the autoplayer for the stages asked for. A broken data asset stops the
// start with its message and exit code 1; a seed without a road is refused with 2.
int GameApp::RunHeadless(std::ostream& out, std::ostream& err) {
    std::unique_ptr<HeadlessGame> game;
    try {
        game = std::make_unique<HeadlessGame>(options_);
    } catch (const ContentError& error) {
        for (const ContentError::Problem& problem : ContentCheck::Around(error, AssetsFolder::Path()))
            err << "tarvix: " << problem.Message() << "\n";
        return 1;
    } catch (const std::invalid_argument& error) {
        err << "tarvix: " << error.what() << "\n";
        return REFUSED;
    }
    bool written = true;
    const bool done = game->Play(options_.stages, [&](const StageResult& stage) {
        out << stage.Json() << "\n";
        // Flushed at once: a line is the proof that its stage is in the saved record, whatever happens next.
        written = OutputCheck::Flush(out, err, "tarvix");
        return written;
    });
    if (!written) return OutputCheck::WRITE_FAILED;
    if (!done) {
        err << "tarvix: stopped after " << game->FramesPlayed() << " frames (" << static_cast<long long>(game->SimSeconds())
            << " simulated seconds) with " << options_.stages << " stages asked for; raise --max-sim-seconds or --frames\n";
        return OUT_OF_TIME;
    }
    return 0;
}

}  // namespace Tarvix::App
