/*
 * Tests the reset of a player's progress within the whole stage loop: the confirmation dialog, the
 * default record put back into the live one, the upgrades freed and the road rebuilt. SetUp adds a
 * dialog, a small shop and the reset component to the running game, all wired before they are
 * activated. Two tests go through the dialog's buttons after Progress has made a played record,
 * and two call the inner reset directly to check when the road changes.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "kestrune/Dialog/Controller/DialogController.h"
#include "kestrune/Dialog/View/DialogView.h"
#include "kestrune/PointGenerator/Model/PointGeneratorConfig.h"
#include "kestrune/Utilities/JsonHelper.h"
#include "tarvix/PassiveUpgrade/Controller/PassiveUpgradeController.h"
#include "tarvix/PlayerData/Model/PlayerDataReseter.h"
#include "tests/support/FlowStageTest.h"

namespace Tarvix::PlayerData::Model::Test {
namespace {

using PassiveUpgrade::Model::PassiveUpgradeBase;
using PassiveUpgrade::Model::PassiveUpgradeGroupModel;

// The stage loop with the confirmation dialog, a shop of one buy-once group and the reset button's component.
class PlayerDataReseterTest : public App::Test::FlowStageTest {
protected:
    engine::core::Ref<engine::ui::Button> yes;
    engine::core::Ref<engine::ui::Button> no;
    engine::core::Ref<engine::ui::Text> title;
    engine::core::Ref<engine::ui::Text> message;
    // The same card object is used by the shop and by the group, so a level or purchase stage
    // changed through one is seen by the other.
    std::shared_ptr<PassiveUpgradeBase> card = std::make_shared<PassiveUpgradeBase>();
    std::shared_ptr<PassiveUpgradeGroupModel> group = std::make_shared<PassiveUpgradeGroupModel>();
    engine::core::Ref<PassiveUpgrade::Controller::PassiveUpgradeController> shop;
    engine::core::Ref<PlayerDataReseter> reseter;

    void SetUp() override {
        // The base set-up comes first, as it provides the world, the records and the save
        // controller used below.
        FlowStageTest::SetUp();
        engine::core::World& world = f.world;
        engine::core::GameObject& dialog = world.CreateGameObject("Dialog");
        auto& view = dialog.AddComponent<Kestrune::Dialog::View::DialogView>();
        // Both helpers place their object under the dialog, so that it belongs to the template
        // which the dialog controller is given.
        auto button = [&](const char* name) {
            engine::core::GameObject& o = world.CreateGameObject(name);
            o.transform().SetParent(&dialog.transform(), false);
            return engine::core::Ref(o.AddComponent<engine::ui::Button>());
        };
        auto text = [&](const char* name) {
            engine::core::GameObject& o = world.CreateGameObject(name);
            o.transform().SetParent(&dialog.transform(), false);
            return engine::core::Ref(o.AddComponent<engine::ui::Text>());
        };
        // The test keeps its own reference to each part while also assigning it to the view, so it
        // can press buttons and read texts directly.
        yes = view.confirmButton = button("Yes");
        no = view.cancelButton = button("No");
        title = view.titleText = text("Title");
        message = view.messageText = text("Message");
        engine::core::GameObject& shell = world.CreateGameObject("Shell");
        // Kept inactive until the dialog, shop and reset component have all their fields, since
        // they would otherwise start without them.
        shell.SetActive(false);
        shell.AddComponent<Kestrune::Dialog::Controller::DialogController>().dialogTemplate = engine::core::Ref(dialog);
        card->cardId = 7;
        group->cardsGroup = {card};
        group->purchaseBaseValue = 10;
        // With this set, a purchase stays blocked until the stage has moved on from the recorded
        // one. A reset must therefore clear the purchase stage too.
        group->buyOncePerStage = true;
        auto& upgrades = shell.AddComponent<PassiveUpgrade::Controller::PassiveUpgradeController>();
        upgrades.passiveUpgrades = {card};
        upgrades.cardsGroups = {group};
        upgrades.playerData = f.live;
        upgrades.cloudSaveController = f.save;
        shop = engine::core::Ref(upgrades);
        auto& reset = shell.AddComponent<PlayerDataReseter>();
        reset.EnergyController = f.energy;
        reset.DefaultObject = f.defaults;
        reset.PlayerObject = f.live;
        reseter = engine::core::Ref(reset);
        shell.SetActive(true);
    }

    // A played record: stage 6 on another road, gold, less energy, an upgrade bought at stage 6.
    void Progress() {
        // Ties the default record to the fixture's known seed before the game loads, so that a
        // test can tell the default road from a rerolled one.
        f.defaults->SetGameModel(std::make_shared<Game::Model::GameModel>(1, f.seed));
        ASSERT_TRUE(f.LoadToMenu());
        f.live->SetGameModel(std::make_shared<Game::Model::GameModel>(6, f.seed));
        // Stage 6 was set with the default seed, so the reroll is what moves the record to another
        // road.
        f.flow->RerollSeed();
        f.live->SetGoldCount(500);
        f.live->SetEnergyCount(7);
        // Brings the card to level 1, bought at stage 6. The group's purchase stage and the saved
        // list are set by hand to match, with 7 being the card's id.
        card->UseUpgrade(6);
        group->SetPurchaseStage(6);
        f.live->SetSavedUpgradeLevels({SavedLevel(1, 7)});
    }
    // The fallback text keeps a missing entry apart from one that is empty.
    std::string Saved() const { return f.settings->GetString("PlayerDataJson", "<none>"); }
};

// Checks everything the reset touches: the record, card and group, the road and the saved text.
// The daily subscription is made before the reset to prove that the time data object is filled in
// place and not exchanged.
TEST_F(PlayerDataReseterTest, ConfirmingPutsTheDefaultRecordBackWithItsRoadAndFreesTheUpgrades) {
    Progress();
    int dailyNotices = 0;
    f.live->DailyTimeData()->OnTimeUpdated.Subscribe([&] { ++dailyNotices; });
    reseter->ResetPlayerData();
    EXPECT_EQ(title->text(), "Reset your progress");
    EXPECT_EQ(message->text(), "Are you sure you want to reset all your progress?");
    // Nothing is reset until this press; ResetPlayerData itself only opens the dialog.
    yes->onClick.Invoke();

    EXPECT_EQ(f.Stage(), 1);
    EXPECT_EQ(f.Seed(), f.seed);
    EXPECT_EQ(f.live->GoldCount(), 0);
    EXPECT_EQ(f.live->EnergyCount(), 25);
    EXPECT_EQ(card->cardLevel, 0);
    EXPECT_EQ(group->PurchaseStage(), 0);
    EXPECT_EQ(card->PurchaseStage(), 0);
    // A purchase stage left at 6 would belong to the old game, so the group is asked afresh at
    // stage 1 whether it may be bought.
    group->ValidateCardPurchase(1, 100);
    EXPECT_FALSE(group->IsInvalidPurchase()) << "the buy-once group can be bought again at stage 1";
    // The saved list is not emptied: the card keeps its entry, now with level 0.
    ASSERT_EQ(f.live->SavedUpgradeLevels().size(), 1u);
    EXPECT_EQ(f.live->SavedUpgradeLevels()[0].level, 0);
    // The road shown is the default seed's.
    EXPECT_TRUE(f.flow->HasRoad());
    EXPECT_TRUE(f.flow->IsReadyToPlay());
    // The saved text must equal the record as it stands at the end, so no part of the reset may
    // change the record after the last save.
    EXPECT_EQ(Saved(), Kestrune::Utilities::JsonHelper::ToJson(*f.live));
    // Raises the event by hand. A total of 1 shows that the old listener is still attached and
    // that the reset had not called it.
    f.live->DailyTimeData()->OnTimeUpdated.Invoke();
    EXPECT_EQ(dailyNotices, 1) << "listeners of the time data stay attached";
}

// The reroll in Progress gave a seed that cannot be known beforehand, so the saved text and the
// seed are noted first and compared after the dialog is dismissed.
TEST_F(PlayerDataReseterTest, CancellingChangesNothing) {
    Progress();
    const std::string before = Saved();
    const int seed = f.Seed();
    reseter->ResetPlayerData();
    no->onClick.Invoke();
    EXPECT_EQ(Saved(), before);
    EXPECT_EQ(f.Seed(), seed);
    EXPECT_EQ(f.live->EnergyCount(), 7);
    EXPECT_EQ(card->cardLevel, 1);
    EXPECT_EQ(group->PurchaseStage(), 6);
}

TEST_F(PlayerDataReseterTest, AfterAStageHasEndedAndTheMenuIsBackTheResetShowsTheDefaultRoad) {
    Play(1, 2);
    f.KillAll();
    f.Step();
    f.SkipWin();
    ASSERT_TRUE(f.LoadToMenu());
    // This is the point of the test: the ended flag alone must not make the reset put off the
    // road, as the menu is already back and the field is free.
    ASSERT_TRUE(f.flow->IsGameEnded()) << "the ended flag stays up until the next start";
    ASSERT_NE(f.Seed(), f.seed);
    int roads = 0;
    // Subscribed only now, so that roads built while playing and loading are not counted and the
    // reset must build exactly one.
    f.game.pathGenerator->OnPathChanged.Subscribe([&] { ++roads; });
    reseter->ResetPlayerDataInternal();
    EXPECT_EQ(f.Seed(), f.seed);
    EXPECT_EQ(roads, 1);
    Kestrune::PointGenerator::Model::PointGeneratorConfig config;
    // Generates the default seed's path separately and compares the number of points, not their
    // positions.
    EXPECT_EQ(f.game.pathGenerator->PathPoints.size(), f.game.pathGenerator->GeneratePathCoordinates(f.seed, config).size());
}

// The finished stage still occupies the field here, so the reset changes the record at once but
// leaves the shown road alone. Skipping the win screen clears the field, and then one road is
// built, already with the default seed.
TEST_F(PlayerDataReseterTest, WhileTheEndScreenIsUpTheRoadWaitsForTheFieldToBeCleared) {
    Play(1, 2);
    f.KillAll();
    f.Step();
    int roads = 0;
    f.game.pathGenerator->OnPathChanged.Subscribe([&] { ++roads; });
    reseter->ResetPlayerDataInternal();
    EXPECT_EQ(roads, 0);
    f.SkipWin();
    EXPECT_EQ(roads, 1);
    EXPECT_EQ(f.Seed(), f.seed);
}

}  // namespace
}  // namespace Tarvix::PlayerData::Model::Test
