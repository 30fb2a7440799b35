#include "app/game/GameApp.h"

#include <memory>
#include <optional>
#include <string>

#include "app/cli/OutputCheck.h"
#include "app/content/AssetsFolder.h"
#include "app/content/ContentCheck.h"
#include "app/content/ContentError.h"
#include "app/game/WindowedGame.h"
#include "engine/platform/DataFolder.h"

#include "app/scenes/CombatWorld.h"
#include "tarvix/Serpent/Controller/SerpentController.h"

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

// One stage headless, the start stage (1 unless asked otherwise): the road of the seed, the stage's serpent crawling it and the player character
// fighting it with the content's initial skill, aimed by the autoplayer, until the serpent dies, its head
// reaches the end of the road, or the frames run out. A broken data asset stops the start with its
// message and exit code 1.
int GameApp::RunHeadless(std::ostream& out, std::ostream& err) {
    std::unique_ptr<CombatWorld> stage;
    try {
        stage = std::make_unique<CombatWorld>();
    } catch (const ContentError& error) {
        for (const ContentError::Problem& problem : ContentCheck::Around(error, AssetsFolder::Path()))
            err << "tarvix: " << problem.Message() << "\n";
        return 1;
    }
    if (options_.seed != 0) {
        if (!stage->game.pathGenerator->IsPathValid(options_.seed)) {
            // The game only ever plays seeds the road generator accepts.
            err << "tarvix: seed " << options_.seed << " gives no valid road; a stage never starts on it\n";
            return REFUSED;
        }
        stage->BuildRoad(options_.seed);
    }
    const int seed = stage->seed;

    const int stageNumber = options_.startStage;
    std::string result = "running";
    int destroyed = 0;
    auto& serpent = stage->serpent();
    serpent.OnReachEnd.Subscribe([&](int) { result = "lose"; });
    serpent.OnSerpentDie.Subscribe([&](int) { result = "win"; });
    serpent.OnSegmentDestroyed.Subscribe([&] { ++destroyed; });
    // Frames and seconds of the stage itself, without the menu frame the scene started with.
    const auto& time = stage->world.time();
    const int startFrame = time.frameCount;
    const float startTime = time.time;
    stage->StartStage(stageNumber);
    stage->loop.RunUntil([&] { return result != "running"; }, options_.frames);

    out << "{\"stage\":" << stageNumber << ",\"seed\":" << seed << ",\"result\":\"" << result
        << "\",\"frames\":" << time.frameCount - startFrame << ",\"seconds\":" << time.time - startTime
        << ",\"roadLength\":" << stage->RoadLength() << ",\"destroyed\":" << destroyed
        << ",\"damage\":" << stage->meter->DamageJson() << ",\"kills\":" << stage->meter->Kills() << "}\n";
    return OutputCheck::Flush(out, err, "tarvix") ? 0 : OutputCheck::WRITE_FAILED;
}

}  // namespace Tarvix::App
