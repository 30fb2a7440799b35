#include <gtest/gtest.h>

#include "engine/math/Vector3.h"
#include "tarvix/Game/View/EndGameView.h"
#include "tarvix/Player/Controller/PlayerController.h"
#include "tarvix/Serpent/Controller/SerpentController.h"
#include "tests/support/GameWorldFixture.h"

namespace Tarvix::App::Test {
namespace {

// A press on a button is the button's: it does what the button does and leaves the player character's aim where
// it was. The end panel of a won stage comes up while the character still stands in play, so its Skip press
// used to turn the character towards the button's ground point.
TEST(ButtonPressAimTest, PressingTheEndPanelsSkipDoesNotTurnThePlayerCharacter) {
    GameWorldFixture f;
    ASSERT_TRUE(f.StartUp());
    GameWorld& game = *f.game;
    ASSERT_TRUE(f.Press(game.menu.menu.playButton.get()));
    f.Seconds(1.0f);
    game.serpentScene.serpent->OnSerpentDie.Invoke(0);
    const Game::View::EndGameView& panel = *game.flow.endGameScreen.view;
    ASSERT_TRUE(f.RunUntil([&] { return panel.WinSkipButton() != nullptr && f.pointer->CanPress(*panel.WinSkipButton()); }, 20.0f));
    const Player::Controller::PlayerController& player = *game.combat.playerController;
    const engine::math::Vector3 aimed = player.model().LastPosition;
    ASSERT_TRUE(f.Press(panel.WinSkipButton()));
    const engine::math::Vector3 after = player.model().LastPosition;
    EXPECT_EQ(after.x, aimed.x);
    EXPECT_EQ(after.z, aimed.z);
}

}  // namespace
}  // namespace Tarvix::App::Test
