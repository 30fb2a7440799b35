/*
 * Wires a stage counter by hand and checks that its text follows the stage number of the player's
 * record after a load, after a replaced game model and after a won stage.
 */
#include <gtest/gtest.h>

#include "tarvix/Stage/Controller/StageController.h"
#include "tests/support/FlowStageTest.h"

namespace Tarvix::Stage::Controller::Test {
namespace {

class StageControllerTest : public App::Test::FlowStageTest {};

TEST_F(StageControllerTest, TheCounterFollowsEveryLoadAndChangeOfTheRecord) {
    auto& o = f.world.CreateGameObject("Stage Counter");
    auto& text = o.AddComponent<engine::ui::Text>();
    auto& counter = o.AddComponent<Kestrune::UI::Resource::View::ResourceView>();
    counter.resourceText = engine::core::Ref(text);
    counter.prefix = "STAGE ";
    // The object stays off while the controller gets its references, so activation finds them set.
    // The record is loaded after that, which lets the first text come from the load.
    o.SetActive(false);
    auto& stage = o.AddComponent<StageController>();
    stage.playerData = f.live;
    stage.cloudSaveController = f.save;
    stage.stageView = engine::core::Ref(counter);
    o.SetActive(true);

    f.defaults->SetGameModel(std::make_shared<Game::Model::GameModel>(4, f.seed));
    ASSERT_TRUE(f.Load());
    EXPECT_EQ(text.text(), "STAGE 4");
    f.live->SetGameModel(std::make_shared<Game::Model::GameModel>(9, f.seed));
    EXPECT_EQ(text.text(), "STAGE 9");
    Play(9, 2);
    f.KillAll();
    f.Step();
    EXPECT_EQ(text.text(), "STAGE 10") << "the win's new stage is saved, so the counter follows";
}

}  // namespace
}  // namespace Tarvix::Stage::Controller::Test
