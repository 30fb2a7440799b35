#include <gtest/gtest.h>

#include "app/game/WindowTouch.h"
#include "app/scenes/CombatWorld.h"
#include "app/scenes/TouchInput.h"
#include "engine/platform/InputSystem.h"
#include "engine/platform/PlayerInput.h"
#include "engine/render/Camera.h"

namespace Tarvix::App::Test {
namespace {

using engine::math::Vector2;
using engine::math::Vector3;

// The window's pointer on a headless combat world: the window's touch hands each press of the player input to
// the stage's touch input, which turns the player character.
class WindowTouchTest : public testing::Test {
protected:
    CombatWorld stage{1};
    TouchInput* touch = nullptr;

    void SetUp() override {
        engine::core::GameObject& player = *stage.combat.player;
        touch = &player.AddComponent<TouchInput>();
        touch->playerController = stage.combat.playerController;
        engine::core::GameObject& pointer = stage.world.CreateGameObject("Window Pointer");
        pointer.SetActive(false);
        pointer.AddComponent<engine::platform::PlayerInput>();
        pointer.AddComponent<WindowTouch>().touchInput = engine::core::Ref(touch);
        pointer.SetActive(true);
        // The autoplayer would aim too: it keeps still here so that only the taps turn the character.
        stage.autoAim->SetEnabled(false);
        stage.StartStage(1);
        stage.loop.Step();
    }

    void Tap(Vector3 ground) {
        Vector3 s = stage.game.camera->WorldToScreenPoint(ground);
        auto& input = stage.world.System<engine::platform::InputSystem>();
        input.QueuePointerDown({s.x, s.y});
        input.QueuePointerUp({s.x, s.y});
        stage.loop.Step();
    }
};

TEST_F(WindowTouchTest, APressOnTheFieldTurnsThePlayerCharacterTowardsItWhileTheStagesTouchIsOn) {
    Tap({2.0f, 0.0f, -3.0f});
    Vector3 last = stage.player().model().LastPosition;
    EXPECT_NEAR(last.x, 2.0f, 0.02f);
    EXPECT_NEAR(last.z, -3.0f, 0.02f);
    // The game flow switches the stage's touch off while a card choice pauses play: nothing turns then.
    touch->SetEnabled(false);
    Tap({-2.0f, 0.0f, 1.0f});
    EXPECT_NEAR(stage.player().model().LastPosition.x, 2.0f, 0.02f) << "touch off: the press is not heard";
}

}  // namespace
}  // namespace Tarvix::App::Test
