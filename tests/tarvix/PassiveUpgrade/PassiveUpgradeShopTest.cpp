// The passive upgrade shop: purchases by gold and by video, saved levels restored and written back, the
// slots and the attribute summary.
#include <gtest/gtest.h>

#include "engine/core/FrameLoop.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tarvix/PassiveUpgrade/Controller/PassiveUpgradeController.h"

using namespace engine::core;
using Tarvix::PassiveUpgrade::Controller::PassiveUpgradeController;
using Tarvix::PassiveUpgrade::Model::PassiveUpgradeBase;
using Tarvix::PassiveUpgrade::Model::PassiveUpgradeGroupModel;
using Tarvix::PassiveUpgrade::View::PassiveUpgradeCardView;
using Tarvix::PassiveUpgrade::View::PassiveUpgradeView;
using Tarvix::PassiveUpgrade::View::TextPerAttribute;
using Tarvix::PlayerData::Model::PlayerDataModel;
using Tarvix::PlayerData::Model::SavedLevel;

namespace {

// Builds a card without setting its level, so a test starts from the default, which the tests
// expect to be 0. A level is set by hand where one is needed.
std::shared_ptr<PassiveUpgradeBase> Card(int id, std::vector<int> spawns, float value, std::string description = "+[value]%") {
    auto c = std::make_shared<PassiveUpgradeBase>();
    c->cardId = id;
    c->skillName = "Card " + std::to_string(id);
    c->description = std::move(description);
    c->levelSpawns = std::move(spawns);
    c->attributeValue = value;
    return c;
}

class Shop : public testing::Test {
protected:
    World world;
    FrameLoop loop{world};
    // The controller gets this same pointer in Open, so a test can change gold, stage or saved
    // levels through it and read back what the shop wrote.
    std::shared_ptr<PlayerDataModel> record = std::make_shared<PlayerDataModel>();
    // The spawns of the first two cards cover 1 to 10 without a gap. A gold group with n levels
    // bought offers the card that holds n + 1: level 0 offers Card 1, and after five purchases 6
    // belongs to Card 2.
    std::shared_ptr<PassiveUpgradeBase> first = Card(1, {1, 2, 3, 4, 5}, 0.05f);
    std::shared_ptr<PassiveUpgradeBase> second = Card(2, {6, 7, 8, 9, 10}, 2.5f, "Deals more damage");
    std::shared_ptr<PassiveUpgradeBase> video = Card(3, {}, 1.0f);
    // Members are initialised in declaration order, so the groups must stay below the cards they
    // hold. The price is the base times the level being bought: 50 at level 0, 150 at level 2, 200
    // at level 3.
    std::shared_ptr<PassiveUpgradeGroupModel> goldGroup = Group({first, second}, 50);
    std::shared_ptr<PassiveUpgradeGroupModel> adGroup = Group({video}, 0);
    PassiveUpgradeCardView* goldSlot = nullptr;
    PassiveUpgradeCardView* adSlot = nullptr;
    PassiveUpgradeView* view = nullptr;
    PassiveUpgradeController* shop = nullptr;
    // Each entry is the reward callback of one request. Calling it stands for watching to the end;
    // leaving it alone stands for a video that was closed.
    std::vector<std::function<void()>> videos;  // rewarded videos asked for, not yet watched

    static std::shared_ptr<PassiveUpgradeGroupModel> Group(std::vector<std::shared_ptr<PassiveUpgradeBase>> cards, int base) {
        auto g = std::make_shared<PassiveUpgradeGroupModel>();
        g->cardsGroup = std::move(cards);
        g->purchaseBaseValue = base;
        return g;
    }
    engine::ui::Text& TextObject(const std::string& name) { return world.CreateGameObject(name).AddComponent<engine::ui::Text>(); }
    // The object stays inactive while the component is added and its references are filled in, so
    // code that runs on enabling finds a complete slot. Keep SetActive(true) last.
    PassiveUpgradeCardView& Slot(const std::string& name) {
        GameObject& o = world.CreateGameObject(name);
        o.SetActive(false);
        auto& slot = o.AddComponent<PassiveUpgradeCardView>();
        slot.title = &TextObject(name + " title");
        slot.description = &TextObject(name + " description");
        slot.level = &TextObject(name + " level");
        slot.goldValue = &TextObject(name + " price");
        slot.image = &world.CreateGameObject(name + " image").AddComponent<engine::ui::Image>();
        GameObject& button = world.CreateGameObject(name + " button");
        // ButtonAlpha reads this image's colour to tell whether a slot is dimmed.
        button.AddComponent<engine::ui::Image>();
        slot.cardButton = &button.AddComponent<engine::ui::Button>();
        o.SetActive(true);
        return slot;
    }
    // The first GameModel argument is the stage, which also caps a group's level. Stage 10 leaves
    // room for every purchase the tests make, except where a test lowers it. The controller is not
    // created here, because several tests must prepare levels before it is enabled.
    void SetUp() override {
        record->SetGoldCount(1000);
        record->SetGameModel(std::make_shared<Tarvix::Game::Model::GameModel>(10, 5));
        goldSlot = &Slot("gold slot");
        adSlot = &Slot("ad slot");
        GameObject& v = world.CreateGameObject("Shop view");
        view = &v.AddComponent<PassiveUpgradeView>();
        view->goldCardsView = {goldSlot};
        view->adCardsView = {adSlot};
    }
    // Call this after saved and authored levels are set up. It only enables the controller; the
    // tests then call UpdateCardsData to restore the levels and fill the slots.
    void Open() {
        GameObject& o = world.CreateGameObject("Shop");
        o.SetActive(false);
        shop = &o.AddComponent<PassiveUpgradeController>();
        shop->passiveUpgrades = {first, second, video};
        shop->cardsGroups = {goldGroup, adGroup};
        shop->playerData = record;
        shop->view = view;
        // Returning true reports that the video was accepted, while the reward stays pending until
        // a test calls it.
        shop->showRewardedVideo = [this](std::function<void()> onReward) {
            videos.push_back(std::move(onReward));
            return true;
        };
        o.SetActive(true);
    }
    // The event is invoked directly, whatever the button looks like, so a purchase that must be
    // refused has to be refused by the listener.
    void Click(PassiveUpgradeCardView& slot) { slot.cardButton->onClick.Invoke(); }
    float ButtonAlpha(PassiveUpgradeCardView& slot) {
        return slot.cardButton->gameObject().GetComponent<engine::ui::Image>()->color().a;
    }
};

TEST_F(Shop, AGoldPurchaseAtLevelTwoCostsOneHundredFifty) {
    first->cardLevel = 2;
    // A SavedLevel is the level first and the card id second, so this is level 2 for card 1.
    record->SetSavedUpgradeLevels({{2, 1}});
    Open();
    shop->UpdateCardsData();
    // The group has 2 levels, so the next one costs 50 * (2 + 1) = 150, and the slot shows the
    // level being bought, 3, rather than the one owned.
    EXPECT_EQ(goldSlot->goldValue->text(), "150");
    EXPECT_EQ(goldSlot->level->text(), "Lv. 3");
    Click(*goldSlot);
    EXPECT_EQ(record->GoldCount(), 850);
    EXPECT_EQ(first->cardLevel, 3);
    // A purchase writes the level of each card the shop knows, in the order of passiveUpgrades,
    // including those still at 0.
    EXPECT_EQ(record->SavedUpgradeLevels(), (std::vector<SavedLevel>{{3, 1}, {0, 2}, {0, 3}}));
    EXPECT_EQ(goldSlot->level->text(), "Lv. 4");
    EXPECT_EQ(goldSlot->goldValue->text(), "200");
}

TEST_F(Shop, ARefusedPurchaseChangesNothing) {
    Open();
    shop->UpdateCardsData();
    // One gold short of the first price of 50.
    record->SetGoldCount(49);
    // Taken after UpdateCardsData, so the comparison covers the click alone.
    auto before = record->SavedUpgradeLevels();
    Click(*goldSlot);
    EXPECT_EQ(record->GoldCount(), 49);
    EXPECT_EQ(first->cardLevel, 0);
    EXPECT_EQ(record->SavedUpgradeLevels(), before);
    record->SetGoldCount(1000);
    // With gold no longer the obstacle, stage 1 allows the step from level 0 to 1. The next click
    // is refused although 950 gold would cover its price of 100.
    record->SetGameModel(std::make_shared<Tarvix::Game::Model::GameModel>(1, 5));
    Click(*goldSlot);
    EXPECT_EQ(first->cardLevel, 1);
    Click(*goldSlot);
    EXPECT_EQ(first->cardLevel, 1) << "a group's level never passes the stage";
}

TEST_F(Shop, AVideoNotWatchedRaisesNoLevelButMarksTheStage) {
    adGroup->buyOncePerStage = true;
    Open();
    shop->UpdateCardsData();
    Click(*adSlot);
    ASSERT_EQ(videos.size(), 1u);
    EXPECT_EQ(video->cardLevel, 0);
    // The stage is recorded when the video is requested, not when the reward arrives, so
    // abandoning a video still uses up the group's purchase.
    EXPECT_EQ(adGroup->PurchaseStage(), 10);
    Click(*adSlot);
    EXPECT_EQ(videos.size(), 1u) << "a buy-once group is spent for the stage";
    videos[0]();
    EXPECT_EQ(video->cardLevel, 1) << "watching it to the end raises the card";
    EXPECT_EQ(record->GoldCount(), 1000);
}

TEST_F(Shop, SavedLevelsRestoreTheCardsTheyNameAndIgnoreTheRest) {
    // No card has id 7, so its level 99 must have no effect. Card 1 has no entry and keeps the
    // level it was given.
    record->SetSavedUpgradeLevels({{4, 2}, {7, 99}});
    first->cardLevel = 1;
    Open();
    // Writing on enable would replace the player's saved levels with the cards' levels from before
    // the restore.
    EXPECT_EQ(record->SavedUpgradeLevels(), (std::vector<SavedLevel>{{4, 2}, {7, 99}}))
        << "enabling before the restore writes nothing";
    shop->UpdateCardsData();
    EXPECT_EQ(second->cardLevel, 4);
    EXPECT_EQ(first->cardLevel, 1);
}

TEST_F(Shop, ResetPutsEveryCardToZero) {
    record->SetSavedUpgradeLevels({{4, 1}, {2, 2}});
    Open();
    shop->UpdateCardsData();
    shop->ResetSavedLevels();
    EXPECT_EQ(first->cardLevel, 0);
    EXPECT_EQ(second->cardLevel, 0);
    // The video card had no saved entry, yet the reset writes one for it too.
    EXPECT_EQ(record->SavedUpgradeLevels(), (std::vector<SavedLevel>{{0, 1}, {0, 2}, {0, 3}}));
}

// Were the click listener added again by the second call, one click would buy levels 1 and 2 for
// 50 + 100, leaving 850 gold.
TEST_F(Shop, SettingTheShopUpTwiceStillBuysOncePerClick) {
    Open();
    shop->UpdateCardsData();
    shop->UpdateCardsData();
    Click(*goldSlot);
    EXPECT_EQ(first->cardLevel, 1);
    EXPECT_EQ(record->GoldCount(), 950);
}

TEST_F(Shop, SlotsShowTheCurrentCardAndDimWhatCannotBeBought) {
    Open();
    shop->UpdateCardsData();
    EXPECT_EQ(goldSlot->title->text(), "Card 1");
    // The value 0.05 replaces [value] as a percentage, giving 5.
    EXPECT_EQ(goldSlot->description->text(), "+5%");
    EXPECT_EQ(goldSlot->level->text(), "Lv. 1");
    EXPECT_EQ(goldSlot->goldValue->text(), "50");
    EXPECT_EQ(ButtonAlpha(*goldSlot), 1.0f);
    // Five purchases cost 50 + 100 + 150 + 200 + 250 = 750 of the 1000 gold, so none is refused.
    for (int i = 0; i < 5; ++i) Click(*goldSlot);
    EXPECT_EQ(goldSlot->title->text(), "Card 2") << "levels 5 to 9 belong to the second card";
    EXPECT_EQ(goldSlot->description->text(), "Deals more damage");
    record->SetGoldCount(10);
    // The sixth level costs 300, which 10 gold cannot pay.
    shop->UpdateCardsData();
    EXPECT_EQ(ButtonAlpha(*goldSlot), 0.5f);
    record->SetGoldCount(100000);
    EXPECT_EQ(ButtonAlpha(*goldSlot), 0.5f) << "it stays dimmed until the next refresh";
}

TEST_F(Shop, TheSummaryAddsFlatAndPercentageBonuses) {
    // Each bonus is the card's value times its level: 4 * 3 gives +12, and 0.05 * 1 gives +5%.
    auto flat = Card(10, {}, 4.0f);
    flat->cardLevel = 3;
    auto percent = Card(11, {}, 0.05f);
    percent->cardLevel = 1;
    TextPerAttribute attack{"Attack", {flat}, {percent}, &world.CreateGameObject("line")};
    attack.text->AddComponent<engine::ui::Text>();
    TextPerAttribute empty{"Magic", {}, {}, &world.CreateGameObject("line 2")};
    empty.text->AddComponent<engine::ui::Text>();
    // The last line's object has no Text component, so the update must pass over it without
    // failing.
    view->attributeTexts = {attack, empty, TextPerAttribute{"No widget", {}, {}, &world.CreateGameObject("bare")}};
    Open();
    shop->UpdateCurrentAttributes();
    EXPECT_EQ(attack.text->GetComponent<engine::ui::Text>()->text(), "Attack ( +12 +5% )");
    EXPECT_EQ(empty.text->GetComponent<engine::ui::Text>()->text(), "Magic ( )");
}

}  // namespace

#include "tests/engine/platform/TempFolder.h"
#include "tests/tarvix/PlayerData/SaveLaunch.h"

namespace {

// Here the levels arrive through loading a save; the test never calls UpdateCardsData. The shop
// has no view and no groups, so the restore has to work without them.
TEST(ShopAfterLoad, TheLoadedLevelsReachTheCardsAndTheAuthoredOnesNeverReachTheRecord) {
    engine::platform::test::TempFolder folder;
    Tarvix::PlayerData::Test::TestCloud cloud;
    cloud.store->players[cloud.player]["PlayerDataJson"] = R"({"SavedUpgradeLevels":[{"level":6,"cardId":1}]})";
    Tarvix::PlayerData::Test::SaveLaunch launch(folder.path(), cloud.store);
    auto card = Card(1, {}, 1.0f);
    card->cardLevel = 2;  // the authored level
    GameObject& o = launch.world.CreateGameObject("Shop");
    o.SetActive(false);
    auto& shop = o.AddComponent<PassiveUpgradeController>();
    shop.passiveUpgrades = {card};
    shop.playerData = launch.live;
    shop.cloudSaveController = launch.save;
    o.SetActive(true);
    ASSERT_TRUE(launch.Load());
    EXPECT_EQ(card->cardLevel, 6);
    EXPECT_EQ(launch.live->SavedUpgradeLevels(), (std::vector<SavedLevel>{{6, 1}}));
    // Enabling again after the load must leave the record as loaded, too.
    o.SetActive(false);
    o.SetActive(true);
    EXPECT_EQ(launch.live->SavedUpgradeLevels(), (std::vector<SavedLevel>{{6, 1}}));
}

}  // namespace
