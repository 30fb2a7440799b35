/*
 * Runs a practice round on a headless combat world and checks its touch control and its restart.
 * SetUp gives the player character input and touch, then begins a round on an object of its own.
 * The tests drive time by stepping the loop: taps wait in the input system's queue until the next
 * step, and the restart is set off by invoking the serpent's OnReachEnd.
 */
#include <gtest/gtest.h>

#include "app/game/PlayerTouch.h"
#include "app/game/PracticeRound.h"
#include "app/scenes/CombatWorld.h"
#include "engine/platform/InputSystem.h"
#include "engine/platform/PlayerInput.h"
#include "engine/render/Camera.h"

namespace Tarvix::App::Test {
namespace {

using engine::math::Vector2;
using engine::math::Vector3;

// The window's stage without the window: the same objects wired on a headless combat world.
class PracticeStageTest : public testing::Test {
protected:
    CombatWorld stage{1};
    PracticeRound* round = nullptr;

    void SetUp() override {
        engine::core::GameObject& player = *stage.combat.player;
        player.AddComponent<engine::platform::PlayerInput>();
        player.AddComponent<PlayerTouch>().playerController = stage.combat.playerController;
        engine::core::GameObject& practice = stage.world.CreateGameObject("Practice");
        // Inactive while the round is added, so that its stage and stage number are set before the
        // object becomes active.
        practice.SetActive(false);
        round = &practice.AddComponent<PracticeRound>();
        round->stage = &stage;
        round->stageNumber = 5;
        practice.SetActive(true);
        // This counts as the first round: roundsPlayed() is already 1 when a test starts.
        round->Begin();
        // The autoplayer would aim too: it keeps still here so that only the taps turn the character.
        stage.autoAim->SetEnabled(false);
    }

    Vector2 ScreenOf(Vector3 p) const {
        Vector3 s = stage.game.camera->WorldToScreenPoint(p);
        return {s.x, s.y};
    }
    void Tap(Vector3 ground) {
        auto& input = stage.world.System<engine::platform::InputSystem>();
        // Press and release are queued at the same pixel before one step, so a single frame takes
        // the whole tap.
        input.QueuePointerDown(ScreenOf(ground));
        input.QueuePointerUp(ScreenOf(ground));
        stage.loop.Step();
    }
};

TEST_F(PracticeStageTest, ATapOnTheFieldTurnsThePlayerCharacterTowardsIt) {
    stage.loop.Step();
    Tap({2.0f, 0.0f, -3.0f});
    Vector3 last = stage.player().model().LastPosition;
    EXPECT_NEAR(last.x, 2.0f, 0.02f);
    EXPECT_NEAR(last.z, -3.0f, 0.02f);
    stage.combat.player->GetComponent<engine::platform::PlayerInput>()->DeactivateInput();
    // The target lies on the other side, so a tap that was heard would move x from about 2 to
    // about -2, far outside the tolerance.
    Tap({-2.0f, 0.0f, 1.0f});
    EXPECT_NEAR(stage.player().model().LastPosition.x, 2.0f, 0.02f) << "input off: the tap is not heard";
}

TEST_F(PracticeStageTest, AnEndedRoundStartsAgainOnTheNextRoadAfterAPause) {
    const int firstSeed = stage.seed;
    EXPECT_EQ(round->roundsPlayed(), 1);
    stage.serpent().OnReachEnd.Invoke(0);
    // Stops 0.1 s short of the delay, where the old round must still stand. The 0.3 s run below
    // ends 0.2 s past it, so the restart has to fall between the two checks.
    stage.loop.RunSeconds(round->restartDelay - 0.1f);
    EXPECT_EQ(round->roundsPlayed(), 1);
    EXPECT_EQ(stage.seed, firstSeed);
    stage.loop.RunSeconds(0.3f);
    EXPECT_EQ(round->roundsPlayed(), 2);
    EXPECT_GT(stage.seed, firstSeed);
    EXPECT_TRUE(stage.game.pathGenerator->IsPathValid(stage.seed));
    EXPECT_TRUE(stage.serpent().model()->IsSerpentInitialized());
    Vector3 end = stage.game.endPoint->transform().position();
    Vector3 player = stage.combat.player->transform().position();
    EXPECT_NEAR(player.x, end.x, 1e-4f) << "the player character stands at the new road's end";
    EXPECT_NEAR(player.z, end.z, 1e-4f);
}

}  // namespace
}  // namespace Tarvix::App::Test
