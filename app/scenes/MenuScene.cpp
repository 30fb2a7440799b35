/*
 * Builds the menu's canvas with its three screens, then puts the meta game's controllers on a
 * single object and wires them to those screens. The live player record and the shell's cloud save
 * are shared by most of these controllers, while the tuning values come from the content and the
 * link to the stage loop from the flow. Order matters: screens come before the controllers that
 * show their values on them, and a controller comes before those that refer to it, as energy does
 * before the ads, the UI manager and the reset. The controllers' object is activated last.
 */
#include "app/scenes/MenuScene.h"

#include "app/scenes/ButtonWiring.h"
#include "app/scenes/GameSounds.h"

namespace Tarvix::App {

using engine::core::GameObject;
using engine::core::Ref;

MenuScene MenuScene::Build(engine::core::Scene& scene, const GameServices& services, const ShellScene& shell,
                           const FlowScene& flow) {
    MenuScene s;
    const GameContent& content = services.content;
    auto& online = services.online;

    GameObject& canvasObject = scene.CreateGameObject("Menu Canvas");
    auto& canvas = canvasObject.AddComponent<engine::ui::Canvas>();
    canvas.SetSortingOrder(CANVAS_SORTING_ORDER);
    s.canvas = Ref(&canvas);
    s.menu = MainMenuBuilder::Build(scene, canvasObject.transform());
    s.settings = SettingsWindowBuilder::Build(scene, canvasObject.transform());
    // Dereferences the main menu's button and pop-up controller, so both the menu and the settings
    // window have to be built before this call.
    SettingsWindowBuilder::OpenWith(s.settings, *s.menu.settingsButton, *s.menu.popUps);
    int goldGroups = 0, adGroups = 0;
    // The conditional picks which counter is incremented: a purchase value of zero or less counts
    // as an ad group. Values of 100, 0 and 250 give two gold groups and one ad group.
    for (const auto& group : content.combat.upgrades.groups) (group->PurchaseValue() <= 0 ? adGroups : goldGroups) += 1;
    s.shop = ShopWindowBuilder::Build(scene, canvasObject.transform(), goldGroups, adGroups, content.combat.upgrades.cards,
                                      content.combat.upgrades.attributes);

    // Wired while inactive: every component finds the others when it wakes.
    GameObject& meta = scene.CreateGameObject("Menu Controllers");
    // Has to precede the first AddComponent, since the fields are assigned only after each
    // component has been added.
    meta.SetActive(false);
    const auto& economy = content.economy;

    auto& energy = meta.AddComponent<Energy::Controller::EnergyController>();
    energy.regenerationRatePerMinute = economy.regenerationRatePerMinute;
    energy.maxEnergy = economy.maxEnergy;
    energy.playerData = services.playerData;
    energy.cloudSaveController = shell.cloudSave;
    energy.energyView = s.menu.energyView;
    energy.regenCountdownView = s.menu.regenCountdownView;
    // Both time checkers below get this same clock, so energy, the refill check and the daily
    // check read one source of time.
    energy.clock = online.clock;
    s.energy = Ref(&energy);

    auto& minute = meta.AddComponent<Kestrune::TimeChecker::Controller::MinuteTimeChecker>();
    minute.delayToCheckAgainSeconds = economy.delayToCheckAgainSeconds;
    minute.timeIntervalInMinutes = economy.timeIntervalInMinutes;
    minute.playerData = services.playerData;
    minute.cloudSaveController = shell.cloudSave;
    minute.clock = online.clock;
    s.minuteChecker = Ref(&minute);
    auto& daily = meta.AddComponent<Kestrune::TimeChecker::Controller::DailyTimeChecker>();
    daily.playerData = services.playerData;
    daily.cloudSaveController = shell.cloudSave;
    daily.clock = online.clock;
    s.dailyChecker = Ref(&daily);

    auto& gold = meta.AddComponent<Gold::Controller::GoldController>();
    gold.playerData = services.playerData;
    gold.cloudSaveController = shell.cloudSave;
    gold.goldView = s.menu.goldView;
    s.gold = Ref(&gold);

    auto& stage = meta.AddComponent<Stage::Controller::StageController>();
    stage.playerData = services.playerData;
    stage.cloudSaveController = shell.cloudSave;
    stage.stageView = s.menu.stageView;
    s.stage = Ref(&stage);

    // Added ahead of the game's ad controller, which takes a reference to it along with the energy
    // controller.
    auto& mediation = meta.AddComponent<Kestrune::Ad::Controller::AdMediationController>();
    mediation.androidAppKey = content.shell.androidAppKey;
    mediation.iosAppKey = content.shell.iosAppKey;
    mediation.testMode = content.shell.testMode;
    mediation.adTypes = content.shell.adTypes;
    mediation.sdk = online.ads;
    s.adMediation = Ref(&mediation);
    auto& ads = meta.AddComponent<Ad::Controller::TarvixAdController>();
    ads.playerData = services.playerData;
    ads.adMediationController = s.adMediation;
    ads.energyController = s.energy;
    ads.cloudSaveController = shell.cloudSave;
    ads.availableAdsView = s.menu.availableAdsView;
    s.ads = Ref(&ads);
    ButtonWiring::OnClick(s.menu.energyVideoButton.get(), s.ads,
                          [](Ad::Controller::TarvixAdController& a) { a.ShowRewardedForEnergy(); });

    auto& upgrades = meta.AddComponent<PassiveUpgrade::Controller::PassiveUpgradeController>();
    // These cards, and the groups below, come from the same content that sized the shop window
    // above; change one source and the window's slots no longer correspond to what the controller
    // is given.
    upgrades.passiveUpgrades = content.combat.upgrades.cards;
    upgrades.playerData = services.playerData;
    upgrades.view = s.shop.view;
    upgrades.cardsGroups = content.combat.upgrades.groups;
    upgrades.cloudSaveController = shell.cloudSave;
    s.upgrades = Ref(&upgrades);
    // The shop is set up each time it opens: closing it dropped its slots' listeners.
    Ref<Kestrune::UI::PopUp::PopUpController> popUps = s.menu.popUps;
    // Copies of the references are captured by the click handlers, because `s` is a local that is
    // gone once Build has returned.
    Ref<GameObject> shopWindow = s.shop.window;
    using Upgrades = PassiveUpgrade::Controller::PassiveUpgradeController;
    ButtonWiring::OnClick(s.menu.upgradeButton.get(), s.upgrades, [popUps, shopWindow](Upgrades& u) {
        // The toggle runs first and the window's state is read afterwards, so a click that closed
        // the window returns early and only one that leaves it open refreshes the cards and
        // attributes.
        if (popUps) popUps->PopUpToggle(shopWindow.get());
        if (!shopWindow || !shopWindow->activeInHierarchy()) return;
        u.UpdateCardsData();
        u.UpdateCurrentAttributes();
    });
    // Closing goes through the same toggle as opening, so the pop-up controller takes part in
    // both.
    ButtonWiring::OnClick(s.shop.closeButton.get(), popUps,
                          [shopWindow](Kestrune::UI::PopUp::PopUpController& p) { p.PopUpToggle(shopWindow.get()); });

    auto& ui = meta.AddComponent<UI::Controller::UIManager>();
    ui.energyCostToPlay = economy.energyCostToPlay;
    ui.mixer = content.audio.Uses().menuSoundtrack.group;
    // An empty clip list has no front element to read, hence the test; the field then keeps its
    // default. With several clips the first is used.
    if (!content.audio.Uses().menuSoundtrack.clips.empty()) ui.menuSoundtrack = content.audio.Uses().menuSoundtrack.clips.front();
    if (!content.audio.Uses().gameSoundtrack.clips.empty()) ui.gameSoundtrack = content.audio.Uses().gameSoundtrack.clips.front();
    ui.energyController = s.energy;
    ui.mainMenuView = s.menu.view;
    ui.settingsWindowView = s.settings.view;
    ui.gameController = flow.gameController;
    s.uiManager = Ref(&ui);

    auto& reseter = meta.AddComponent<PlayerData::Model::PlayerDataReseter>();
    reseter.EnergyController = s.energy;
    reseter.DefaultObject = services.defaultPlayerData;
    reseter.PlayerObject = services.playerData;
    s.reseter = Ref(&reseter);
    ButtonWiring::OnClick(s.settings.resetButton.get(), s.reseter,
                          [](PlayerData::Model::PlayerDataReseter& r) { r.ResetPlayerData(); });

    auto& rate = meta.AddComponent<RateUsManager::RateUsManager>();
    rate.rateUsBtn = s.settings.rateButton;
    rate.storedSettings = online.storedSettings;
    rate.reviewService = online.review;
    s.rateUs = Ref(&rate);

    auto& audio = meta.AddComponent<Kestrune::SFX::Controller::AudioSettingsScreen>();
    audio.audioMixer = content.audio.Mixer();
    audio.storedSettings = online.storedSettings;
    // Taken by value, since the slider is filled in on this copy before it is moved into the
    // screen's list; the content's own settings stay as they were.
    for (Kestrune::SFX::Model::VolumeConfig volume : content.audio.VolumeSettings()) {
        const std::string& group = volume.mixer ? volume.mixer->name() : std::string();
        // Sliders are matched by mixer group name, not by position. Music is tested first, so if
        // both uses shared one group the music slider would get it. A volume that matches neither
        // keeps the slider it came with and is still added to the list.
        if (group == content.audio.Uses().menuSoundtrack.group->name()) volume.slider = s.settings.musicSlider;
        else if (group == content.audio.Uses().buttonClick.group->name()) volume.slider = s.settings.effectsSlider;
        audio.volumeSettings.push_back(std::move(volume));
    }
    s.audioSettings = Ref(&audio);

    // The speed button steps through the speeds and names the one in use.
    if (Game::Controller::GameSpeedSetting* speed = flow.gameSpeed.get()) {
        Ref<engine::ui::Text> label = s.settings.speedLabel;
        // Shows the speed already in use; the subscription below takes care of later changes.
        // Without a speed setting in the flow, neither the label nor the button is wired.
        if (label) label->SetText(SettingsWindowBuilder::SpeedText(speed->Speed()));
        // The speed setting belongs to the flow, not to this menu, so the handler holds its own
        // reference to the label and tests it on each call in case the label is gone.
        speed->OnGameSpeedChanged.Subscribe([label](int value) {
            if (label) label->SetText(SettingsWindowBuilder::SpeedText(value));
        });
        ButtonWiring::OnClick(s.settings.speedButton.get(), flow.gameSpeed,
                              [](Game::Controller::GameSpeedSetting& g) { g.NextSpeed(); });
    }
    // Runs on the whole canvas once the menu, settings and shop have been built, so their buttons
    // are already under it.
    GameSounds::AttachToButtons(canvasObject, content.audio);
    // Anything a controller reads on waking must be assigned above this line.
    meta.SetActive(true);
    return s;
}

}  // namespace Tarvix::App
