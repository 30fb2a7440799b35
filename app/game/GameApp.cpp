#include "app/game/GameApp.h"

#include <memory>

#include "app/content/ContentError.h"
#include "app/game/WindowedGame.h"

#include "app/scenes/SerpentWorld.h"
#include "tarvix/Serpent/Controller/SerpentController.h"

namespace Tarvix::App {

int GameApp::Run(std::ostream& out, std::ostream& err) {
    if (!options_.headless) {
        std::string reason;
        if (WindowedGame::DisplayAvailable(reason)) return WindowedGame(options_).Run(out, err);
        if (options_.screenshot) {
            err << "tarvix: --screenshot needs a window: " << reason << "\n";
            return 2;
        }
        err << "tarvix: " << reason << "; running headless.\n";
    }
    return RunHeadless(out, err);
}

// One stage headless: the road of the seed, the stage's serpent crawling it, until the serpent dies, its
// head reaches the end of the road, or the frames run out. The player's skills are not in the game
// yet, so nothing fights back and a stage can only be lost. A broken data asset stops the start with
// its message and exit code 1.
int GameApp::RunHeadless(std::ostream& out, std::ostream& err) {
    std::unique_ptr<SerpentWorld> stage;
    try {
        stage = std::make_unique<SerpentWorld>();
    } catch (const ContentError& error) {
        err << "tarvix: " << error.what() << "\n";
        return 1;
    }
    if (options_.seed != 0) {
        if (!stage->game.pathGenerator->IsPathValid(options_.seed)) {
            // The game only ever plays seeds the road generator accepts.
            err << "tarvix: seed " << options_.seed << " gives no valid road; a stage never starts on it\n";
            return 2;
        }
        stage->BuildRoad(options_.seed);
    }
    const int seed = stage->seed;

    const int stageNumber = 1;
    std::string result = "running";
    int destroyed = 0;
    auto& serpent = stage->serpent();
    serpent.OnReachEnd.Subscribe([&](int) { result = "lose"; });
    serpent.OnSerpentDie.Subscribe([&](int) { result = "win"; });
    serpent.OnSegmentDestroyed.Subscribe([&] { ++destroyed; });
    stage->Spawn(stageNumber);
    stage->loop.RunUntil([&] { return result != "running"; }, options_.frames);

    const auto& time = stage->world.time();
    out << "{\"stage\":" << stageNumber << ",\"seed\":" << seed << ",\"result\":\"" << result
        << "\",\"frames\":" << time.frameCount << ",\"seconds\":" << time.time
        << ",\"roadLength\":" << stage->RoadLength() << ",\"destroyed\":" << destroyed << "}\n";
    return 0;
}

}  // namespace Tarvix::App
