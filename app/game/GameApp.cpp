#include "app/game/GameApp.h"

#include "app/content/ContentError.h"
#include "app/fixtures/SerpentContent.h"
#include "app/fixtures/SerpentScene.h"
#include "app/fixtures/SerpentTemplates.h"
#include "app/scenes/GameScene.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/World.h"
#include "tarvix/Serpent/Controller/SerpentController.h"

namespace Tarvix::App {

int GameApp::Run(std::ostream& out, std::ostream& err) {
    if (!options_.headless) {
        err << "tarvix: the window is not available in this build yet; running the headless frame loop.\n";
    }
    return RunHeadless(out, err);
}

// One stage headless: the road of the seed, the stage's serpent crawling it, until the serpent dies, its
// head reaches the end of the road, or the frames run out. The player's skills are not in the game
// yet, so nothing fights back and a stage can only be lost. A broken data asset stops the start with
// its message and exit code 1.
int GameApp::RunHeadless(std::ostream& out, std::ostream& err) {
    engine::core::World world;
    engine::core::FrameLoop loop(world);
    GameScene game = GameScene::Build(world);
    SerpentTemplates templates = SerpentTemplates::Build(world);
    std::shared_ptr<Serpent::Model::SerpentConfig> serpentConfig;
    try {
        serpentConfig = SerpentContent::Create(templates);
    } catch (const ContentError& error) {
        err << "tarvix: " << error.what() << "\n";
        return 1;
    }
    SerpentScene serpentScene = SerpentScene::Build(world, templates, serpentConfig);
    game.MeasureField();

    int seed = options_.seed;
    if (seed == 0) {
        for (seed = 1; !game.pathGenerator->IsPathValid(seed); ++seed) {
        }
    } else if (!game.pathGenerator->IsPathValid(seed)) {
        // The game only ever plays seeds the road generator accepts.
        err << "tarvix: seed " << seed << " gives no valid road; a stage never starts on it\n";
        return 2;
    }
    game.pathGenerator->GenerateRandomPathWithSeed(seed);

    const int stage = 1;
    std::string result = "running";
    int destroyed = 0;
    auto& serpent = *serpentScene.serpent;
    serpent.OnReachEnd.Subscribe([&](int) { result = "lose"; });
    serpent.OnSerpentDie.Subscribe([&](int) { result = "win"; });
    serpent.OnSegmentDestroyed.Subscribe([&] { ++destroyed; });
    serpent.SpawnSerpent(stage, seed);
    loop.RunUntil([&] { return result != "running"; }, options_.frames);

    out << "{\"stage\":" << stage << ",\"seed\":" << seed << ",\"result\":\"" << result
        << "\",\"frames\":" << world.time().frameCount << ",\"seconds\":" << world.time().time
        << ",\"roadLength\":" << game.pathComponent->path().length() << ",\"destroyed\":" << destroyed << "}\n";
    return 0;
}

}  // namespace Tarvix::App
