// The whole game world as the front ends build it: both scenes, every reference wired, the start-up a player
// sees, and the menu's windows (settings, shop, reset) working through their buttons.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/LogCapture.h"
#include "engine/ui/Text.h"
#include "kestrune/Particle/ParticlesPool.h"
#include "kestrune/Projectile/Utilities/ProjectilePool.h"
#include "kestrune/SFX/Controller/AudioSettingsScreen.h"
#include "kestrune/UI/DamageText/Utilities/DamageTextPooling.h"
#include "tarvix/Effects/Utilities/EffectsPool.h"
#include "tarvix/Game/Controller/SceneManager.h"
#include "tarvix/UI/FollowerAssets.h"
#include "tarvix/UI/FollowerPool.h"
#include "tests/support/GameWorldFixture.h"

namespace Tarvix::App::Test {
namespace {

using engine::core::GameObject;

// GoogleTest constructs a new fixture object for each TEST_F, GameWorldFixture included, so the
// tests do not depend on the order they run in.
class GameWorldTest : public testing::Test, public GameWorldFixture {
protected:
    engine::core::World& world() { return game->world; }
    // Names the scene that holds this world's instance of T. It returns a reference, so the
    // fallback has to be a static string that outlives the call. A missing manager then shows up
    // as a readable mismatch against "(none)" instead of a null dereference.
    template <typename T>
    const std::string& SceneOf() {
        T* instance = Kestrune::Utilities::SceneSingleton<T>::Instance(world());
        static const std::string none = "(none)";
        return instance != nullptr ? instance->gameObject().scene().name() : none;
    }
    // Checks the view's handle and then its text's handle, in that order, since the second can
    // only be read through the first. A label that was never wired reads "(none)" and fails the
    // comparison with a clear message.
    static std::string TextOf(const engine::core::Ref<Kestrune::UI::Resource::View::ResourceView>& view) {
        return view && view->resourceText ? view->resourceText->text() : "(none)";
    }
};

TEST_F(GameWorldTest, TheMenuSceneLoadsBesideTheGameSceneWithEveryManagerOnce) {
    ASSERT_NE(world().FindScene(Game::Controller::SceneManager::MAIN_MENU_SCENE), nullptr);
    // Together with the lookup above, the count rules out a third scene or a second copy of the
    // menu.
    EXPECT_EQ(world().LoadedScenes().size(), 2u);
    const std::string gameScene = world().MainScene().name();
    const std::string menuScene = Game::Controller::SceneManager::MAIN_MENU_SCENE;
    // The stage loop and the shell in the game scene; the meta game and its ad rules with the menu.
    EXPECT_EQ(SceneOf<Game::Controller::GameController>(), gameScene);
    EXPECT_EQ(SceneOf<Serpent::Controller::SerpentController>(), gameScene);
    EXPECT_EQ(SceneOf<Player::Controller::SkillController>(), gameScene);
    EXPECT_EQ(SceneOf<Player::Attributes::Model::TemporaryAttributes>(), gameScene);
    EXPECT_EQ(SceneOf<Effects::Utilities::EffectsPool>(), gameScene);
    EXPECT_EQ(SceneOf<Kestrune::Particle::ParticlesPool>(), gameScene);
    EXPECT_EQ(SceneOf<Kestrune::Projectile::Utilities::ProjectilePool>(), gameScene);
    EXPECT_EQ(SceneOf<UI::FollowerPool>(), gameScene);
    EXPECT_EQ(SceneOf<UI::FollowerAssets>(), gameScene);
    EXPECT_EQ(SceneOf<Kestrune::UI::DamageText::Utilities::DamageTextPooling>(), gameScene);
    EXPECT_EQ(SceneOf<Kestrune::SFX::Controller::AudioManager>(), gameScene);
    EXPECT_EQ(SceneOf<Kestrune::CloudSave::Controller::CloudSaveController>(), gameScene);
    EXPECT_EQ(SceneOf<Kestrune::LoadingScreen::Controller::LoadingProgressController>(), gameScene);
    EXPECT_EQ(SceneOf<Kestrune::Dialog::Controller::DialogController>(), gameScene);
    EXPECT_EQ(SceneOf<UI::Controller::UIManager>(), menuScene);
    EXPECT_EQ(SceneOf<Ad::Controller::TarvixAdController>(), menuScene);
    EXPECT_EQ(SceneOf<PassiveUpgrade::Controller::PassiveUpgradeController>(), menuScene);
}

TEST_F(GameWorldTest, EveryReferenceOfTheStageLoopAndTheMenuIsWired) {
    const auto& flow = *game->flow.gameController;
    // The handles are joined into one condition, so a failure says that some reference is unset
    // but not which one. A new reference of the controller has to be added here by hand to be
    // covered.
    EXPECT_TRUE(flow.cameraManager && flow.playerHolder && flow.playerInput && flow.playerController && flow.stageView &&
                flow.playerDataModel && flow.cardManager && flow.experienceManager && flow.skillController &&
                flow.temporaryAttributes && flow.pathGeneratorController && flow.serpentController &&
                flow.endGameController && flow.gameSpeedSetting);
    EXPECT_EQ(flow.playerDataModel, game->playerData) << "the live record is the one the save controller fills";
    const auto& cameras = *game->flow.cameraManager;
    EXPECT_FLOAT_EQ(cameras.gameplayProjectionSize, 8.241f);
    EXPECT_FLOAT_EQ(cameras.menuProjectionSize, 2.28f);
    EXPECT_EQ(cameras.menuCamera->parent(), &game->combat.playerHolder->transform()) << "the menu framing rides with the player";

    const auto& cards = *game->flow.cardManager;
    EXPECT_EQ(cards.cardViews.size(), 3u);
    EXPECT_TRUE(cards.rerollButton && cards.background);
    const auto& endGame = *game->flow.endGameController;
    EXPECT_TRUE(endGame.view);
    EXPECT_EQ(endGame.rewardMultiplier, game->content.economy.rewardMultiplier);
    const auto& experience = *game->flow.experienceManager;
    EXPECT_TRUE(experience.experienceData && experience.experienceStrategy && experience.experienceView);

    const auto& ui = *game->menu.uiManager;
    EXPECT_TRUE(ui.energyController && ui.mainMenuView && ui.settingsWindowView && ui.gameController && ui.mixer &&
                ui.menuSoundtrack && ui.gameSoundtrack);
    // The check above only shows that both soundtracks are set; the same one wired twice would
    // pass it.
    EXPECT_NE(ui.menuSoundtrack, ui.gameSoundtrack);
    EXPECT_EQ(ui.energyCostToPlay, game->content.economy.energyCostToPlay);
    const auto& energy = *game->menu.energy;
    EXPECT_TRUE(energy.cloudSaveController && energy.energyView && energy.regenCountdownView);
    // Compared by identity: the energy controller and both time checkers have to share the one
    // online clock, so that they cannot disagree about the time.
    EXPECT_EQ(energy.clock, game->online.clock);
    EXPECT_EQ(game->menu.minuteChecker->clock, game->online.clock);
    EXPECT_EQ(game->menu.dailyChecker->clock, game->online.clock);
    const auto& ads = *game->menu.ads;
    EXPECT_TRUE(ads.adMediationController && ads.energyController && ads.cloudSaveController && ads.availableAdsView);
    EXPECT_EQ(game->menu.adMediation->sdk, game->online.ads);
    const auto& shop = *game->menu.upgrades;
    EXPECT_EQ(shop.cardsGroups.size(), game->content.combat.upgrades.groups.size());
    // Each purchase group needs one slot, whether it is sold for gold or for an ad. Six groups
    // could be split into four gold slots and two ad slots, for example; only the sum is fixed
    // here.
    EXPECT_EQ(shop.view->goldCardsView.size() + shop.view->adCardsView.size(), shop.cardsGroups.size())
        << "one slot per purchase group";
    const auto& save = *game->shell.cloudSave;
    EXPECT_EQ(save.cloudSave, game->online.cloudSave);
    EXPECT_EQ(save.storedSettings, game->online.storedSettings);
    EXPECT_TRUE(save.userAuthenticationController);
    const auto& volumes = game->menu.audioSettings->volumeSettings;
    int sliders = 0;
    // Counts only the volumes that have a slider, so a volume without one may stand in the list
    // without failing the test.
    for (const auto& volume : volumes) sliders += volume.slider ? 1 : 0;
    EXPECT_EQ(sliders, 2) << "music and effects";
}

TEST_F(GameWorldTest, StartsUpAsAPlayerSeesIt) {
    // Declared before the first frame is stepped, so the error count at the end covers the whole
    // start-up. What was logged while the fixture built the world came earlier and is not in it.
    engine::core::LogCapture log;
    // Covered while the record, the sign-in and the first interstitial are on their way.
    EXPECT_TRUE(game->shell.loading->IsShown());
    // The limit keeps a start-up that never finishes from hanging the test. It is an ASSERT
    // because everything below presses or reads things that lie under the loading screen until it
    // goes.
    ASSERT_TRUE(RunUntil([&] { return !game->shell.loading->IsShown(); }, 30.0f));
    EXPECT_TRUE(game->shell.cloudSave->isDataUpdated);
    EXPECT_TRUE(game->flow.gameController->HasRoad()) << "the saved seed's road stands in the menu";
    EXPECT_TRUE(game->shell.terms.root->activeInHierarchy()) << "a new player sees the terms first";
    EXPECT_FALSE(pointer->CanPress(*game->menu.menu.playButton)) << "Play lies under the terms";
    EXPECT_FALSE(pointer->CanPress(*game->shell.terms.startButton)) << "the start button is covered";
    // Accepting has to come before starting: the check above has just shown that the start button
    // cannot be pressed while the terms are open.
    ASSERT_TRUE(Press(game->shell.terms.acceptAllButton.get()));
    ASSERT_TRUE(Press(game->shell.terms.startButton.get()));
    EXPECT_FALSE(game->shell.terms.root->activeInHierarchy());
    // Read with a default of 0, so a key that was never written fails the check.
    EXPECT_EQ(game->online.storedSettings->GetInt("isTermsAccepted", 0), 1);
    // Gives the camera time to reach the menu framing, which is checked further down, before Play
    // is tested again.
    Seconds(3.0f);
    EXPECT_TRUE(pointer->CanPress(*game->menu.menu.playButton));
    // The labels are compared as whole strings, so a change of format such as "STAGE 1" or "OK
    // (10/10)" fails here as much as a wrong number does.
    EXPECT_EQ(TextOf(game->menu.menu.energyView), "25");
    EXPECT_EQ(TextOf(game->menu.menu.goldView), "0");
    EXPECT_EQ(TextOf(game->menu.menu.stageView), "STAGE 1");
    EXPECT_EQ(TextOf(game->menu.menu.availableAdsView), "OK (10/10)");
    // The camera has come down to the menu framing; the soundtrack plays through the mixer.
    EXPECT_NEAR(game->game.camera->orthographicSize, 2.28f, 1e-3f);
    const auto& soundtrack = game->menu.uiManager->LastAudioSource();
    // Stops the test at an empty handle, before it is handed to the audio manager and the mixer.
    ASSERT_TRUE(soundtrack);
    EXPECT_TRUE(game->shell.audioManager->IsInUse(soundtrack));
    EXPECT_TRUE(game->softwareMixer->IsRegistered(soundtrack));
    EXPECT_EQ(log.Count(engine::core::LogLevel::Error), 0);
}

TEST_F(GameWorldTest, TheSettingsWindowRerollsTheRoadSetsTheSpeedAndKeepsTheVolumes) {
    ASSERT_TRUE(StartUp());
    const auto& settings = game->menu.settings;
    ASSERT_TRUE(Press(game->menu.menu.settingsButton.get()));
    ASSERT_TRUE(settings.window->activeInHierarchy());
    // Steps half a second after the window turns active and before anything in it is pressed. The
    // shop and reset tests wait in the same way after each opening.
    Seconds(0.5f);

    // Kept as a plain number, because the press below changes the seed in the very record it is
    // read from.
    const int seed = game->playerData->GameModel()->Seed();
    ASSERT_TRUE(Press(settings.rerollButton.get()));
    const int rerolled = game->playerData->GameModel()->Seed();
    EXPECT_NE(rerolled, seed);
    // A different seed is not enough: it must also give a road the path generator accepts, while
    // the stage stays as it was.
    EXPECT_TRUE(game->game.pathGenerator->IsPathValid(rerolled));
    EXPECT_EQ(game->playerData->GameModel()->Stage(), 1);

    ASSERT_TRUE(Press(settings.speedButton.get()));
    // The new speed is checked in three places, the setting itself, the label on the button and
    // the stored value, since each could be left behind on its own.
    EXPECT_EQ(game->flow.gameSpeed->Speed(), 2);
    EXPECT_EQ(settings.speedLabel->text(), "SPEED 2x");
    EXPECT_EQ(game->online.storedSettings->GetInt(Game::Controller::GameSpeedSetting::GAME_SPEED_KEY, 0), 2);

    // The sound page: a press near the left end of the music track turns the music down, kept and in decibels.
    ASSERT_TRUE(Press(settings.tabs[1]->tabButton->gameObject().GetComponent<engine::ui::Button>()));
    const engine::ui::Slider& music = *settings.musicSlider;
    const engine::math::Rect track = music.rectTransform()->screenRect();
    // A tenth of the way along the track, at its middle height. A track that starts at x 100 and
    // is 400 wide is pressed at x 140.
    const engine::math::Vector2 nearLeft{track.xMin() + track.width * 0.1f, track.center().y};
    pointer->Tap(nearLeft);
    Step();
    // The bound is loose on purpose, since a press at a tenth of the track need not give exactly
    // 0.1. The checks below therefore compare with the slider's actual value rather than with a
    // fixed number.
    EXPECT_LT(music.value(), 0.3f);
    // The name of the mixer group serves twice: as the key the volume is stored under and as the
    // parameter the mixer is asked for. Renaming the group changes both.
    const std::string group = game->content.audio.Uses().menuSoundtrack.group->name();
    EXPECT_FLOAT_EQ(game->online.storedSettings->GetFloat(group, -1.0f), music.value());
    float decibels = 0.0f;
    ASSERT_TRUE(game->content.audio.Mixer()->GetFloat(group, decibels));
    EXPECT_NEAR(decibels, Kestrune::SFX::Controller::AudioSettingsScreen::VolumeToDecibels(music.value(), 1.0f), 1e-3f);

    ASSERT_TRUE(Press(settings.closeButton.get()));
    EXPECT_FALSE(settings.window->activeInHierarchy());
}

TEST_F(GameWorldTest, TheShopOpensOnTheUpgradeButtonAndSellsForGold) {
    ASSERT_TRUE(StartUp());
    // Written straight into the record, because a new player has no gold and could buy nothing.
    game->playerData->SetGoldCount(1000);
    ASSERT_TRUE(Press(game->menu.menu.upgradeButton.get()));
    const auto& shop = game->menu.shop;
    ASSERT_TRUE(shop.window->activeInHierarchy());
    Seconds(0.5f);
    const auto& slot = *shop.view->goldCardsView.front();
    ASSERT_TRUE(slot.cardsGroup);
    EXPECT_EQ(slot.level->text(), "Lv. 1");
    EXPECT_EQ(slot.goldValue->text(), std::to_string(slot.cardsGroup->purchaseBaseValue));
    // Read before the press, so the gold is checked against what was asked at the first level,
    // whatever the group asks for afterwards.
    const int price = slot.cardsGroup->PurchaseValue();
    ASSERT_TRUE(Press(slot.cardButton.get()));
    EXPECT_EQ(game->playerData->GoldCount(), 1000 - price);
    // The label runs one ahead of the group's level: a group at level 0 shows "Lv. 1", and the
    // first purchase, which brings it to level 1, shows "Lv. 2".
    EXPECT_EQ(slot.level->text(), "Lv. 2");
    // At stage 1 a group goes no further than level 1.
    ASSERT_TRUE(Press(slot.cardButton.get()));
    // The button still takes the press at the limit, but no gold may leave the record for it.
    EXPECT_EQ(game->playerData->GoldCount(), 1000 - price);
    ASSERT_TRUE(Press(shop.closeButton.get()));
    EXPECT_FALSE(shop.window->activeInHierarchy());
}

TEST_F(GameWorldTest, TheResetAsksFirstAndThenPutsTheRecordBack) {
    ASSERT_TRUE(StartUp());
    // Any amount other than 0 would do: it has to differ from what the reset leaves, so that
    // cancelling and confirming can be told apart.
    game->playerData->SetGoldCount(777);
    ASSERT_TRUE(Press(game->menu.menu.settingsButton.get()));
    Seconds(0.5f);
    ASSERT_TRUE(Press(game->menu.settings.resetButton.get()));
    // The reference is kept for both rounds, so the view that was cancelled here must be the same
    // one that is confirmed below.
    const auto& dialog = *game->shell.dialog.view;
    ASSERT_TRUE(dialog.dialogPanel->activeInHierarchy());
    EXPECT_EQ(dialog.titleText->text(), "Reset your progress");
    Seconds(0.5f);
    ASSERT_TRUE(Press(dialog.cancelButton.get()));
    EXPECT_EQ(game->playerData->GoldCount(), 777) << "cancelled";
    // Lets time pass after the cancelled dialog before the reset button beneath it is pressed
    // again.
    Seconds(0.5f);
    ASSERT_TRUE(Press(game->menu.settings.resetButton.get()));
    Seconds(0.5f);
    ASSERT_TRUE(Press(dialog.confirmButton.get()));
    EXPECT_EQ(game->playerData->GoldCount(), 0);
    // The reset goes back to a fixed seed rather than rolling a new one, so the exact number can
    // be expected.
    EXPECT_EQ(game->playerData->GameModel()->Seed(), 1678);
}

}  // namespace
}  // namespace Tarvix::App::Test
