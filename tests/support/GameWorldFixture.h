#pragma once

#include <functional>
#include <memory>

#include "app/autoplay/ScreenPointer.h"
#include "app/scenes/GameWorld.h"
#include "engine/platform/services/Clock.h"
#include "tests/engine/platform/TempFolder.h"

namespace Tarvix::App::Test {

// The whole game world over a data folder of its own and a clock that moves with the frames, for tests that press
// its buttons as a player would (at the middle of the widget, only when nothing covers it).
class GameWorldFixture {
public:
    GameWorldFixture();

    engine::platform::test::TempFolder data;
    std::shared_ptr<engine::platform::services::ManualClock> clock;
    std::unique_ptr<GameWorld> game;
    std::unique_ptr<ScreenPointer> pointer;

    void Step(int frames = 1);
    void Seconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }
    // Frames until `done` holds, at most `seconds` of them; whether it held.
    bool RunUntil(const std::function<bool()>& done, float seconds = 60.0f);
    // Presses the widget and lets a frame pass; false when the player could not reach it.
    bool Press(const engine::ui::Selectable* widget);
    // From launch to the menu, ready for Play: the record loaded, the loading screen gone, the terms accepted
    // (on a new data folder) and the menu's animation played.
    bool StartUp();
};

}  // namespace Tarvix::App::Test
