/*
 * Runs the whole game in step with a manual clock: every frame of the loop is followed by a
 * sixtieth of a second on the clock, so frames and clock time advance together. Waiting, pressing
 * and starting up all go through that one step. The clock and data folder are set before the game
 * is built, and the pointer comes last because it works on the game's world.
 */
#include "tests/support/GameWorldFixture.h"

namespace Tarvix::App::Test {

GameWorldFixture::GameWorldFixture()
    : clock(std::make_shared<engine::platform::services::ManualClock>(std::chrono::system_clock::now())) {
    GameWorld::Options options;
    options.dataFolder = data.path();
    options.clock = clock;
    game = std::make_unique<GameWorld>(options);
    pointer = std::make_unique<ScreenPointer>(game->world);
}

void GameWorldFixture::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        game->loop.Step();
        clock->Advance(std::chrono::microseconds(16667));
    }
}

bool GameWorldFixture::RunUntil(const std::function<bool()>& done, float seconds) {
    // Half a second allows 30 frames. The condition is asked again after the loop, so it should
    // have no side effects.
    for (int i = 0; i < static_cast<int>(seconds * 60.0f) && !done(); ++i) Step();
    return done();
}

bool GameWorldFixture::Press(const engine::ui::Selectable* widget) {
    if (widget == nullptr || !pointer->Press(*widget)) return false;
    Step();
    return true;
}

bool GameWorldFixture::StartUp() {
    const auto& shell = game->shell;
    if (!RunUntil([&] { return !shell.loading->IsShown(); }, 30.0f)) return false;
    // A data folder with accepted terms skips this branch.
    if (shell.terms.root->activeInHierarchy()) {
        Seconds(0.5f);
        if (!Press(shell.terms.acceptAllButton.get()) || !Press(shell.terms.startButton.get())) return false;
    }
    const auto* flow = game->flow.gameController.get();
    if (!RunUntil([&] { return flow->IsReadyToPlay() && game->menu.uiManager->IsMainMenuShown(); })) return false;
    Seconds(1.0f);
    return true;
}

}  // namespace Tarvix::App::Test
