#include <gtest/gtest.h>

#include "app/game/PlayerTouch.h"
#include "app/scenes/CombatWorld.h"
#include "engine/platform/InputSystem.h"
#include "engine/platform/PlayerInput.h"
#include "engine/render/Camera.h"

namespace Tarvix::App::Test {
namespace {

using engine::math::Vector2;
using engine::math::Vector3;

// The pointer on a headless combat world, wired as the game scene wires it: the player input on the player
// character hands each press to its touch, which turns the character.
class PlayerTouchTest : public testing::Test {
protected:
    CombatWorld stage{1};
    engine::platform::PlayerInput* input = nullptr;

    void SetUp() override {
        engine::core::GameObject& player = *stage.combat.player;
        input = &player.AddComponent<engine::platform::PlayerInput>();
        player.AddComponent<PlayerTouch>().playerController = stage.combat.playerController;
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

TEST_F(PlayerTouchTest, APressOnTheFieldTurnsThePlayerCharacterTowardsItWhileTheInputIsOn) {
    Tap({2.0f, 0.0f, -3.0f});
    Vector3 last = stage.player().model().LastPosition;
    EXPECT_NEAR(last.x, 2.0f, 0.02f);
    EXPECT_NEAR(last.z, -3.0f, 0.02f);
    // The game flow switches the input off while a card choice pauses play: nothing turns then.
    input->DeactivateInput();
    Tap({-2.0f, 0.0f, 1.0f});
    EXPECT_NEAR(stage.player().model().LastPosition.x, 2.0f, 0.02f) << "touch off: the press is not heard";
}

}  // namespace
}  // namespace Tarvix::App::Test
