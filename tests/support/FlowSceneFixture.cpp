/*
 * Wires a complete stage loop by hand on top of the combat world, then drives it through button
 * events, segment deaths and serpent speed. The constructor gathers most controllers on one
 * inactive object, connects them to each other and to the built screens, and activates that object
 * last. The save controller joins afterwards on an object of its own, either from the constructor
 * or from a later call. A test then loads the record, presses Play and ends the stage by kills or
 * by arrival. The live player record is shared by the save, energy, ad and game controllers, so a
 * change made through one is seen by the others.
 */
#include "tests/support/FlowSceneFixture.h"

#include <gtest/gtest.h>

#include "engine/platform/services/DesktopGameServicesClient.h"
#include "engine/ui/CanvasGroup.h"
#include "kestrune/LoadingScreen/Controller/LoadingProgressController.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tarvix/Experience/Model/ExperienceRange.h"

namespace Tarvix::App::Test {

using engine::core::GameObject;


namespace {

// Adds the rect transform before parenting, so the node already has its rect when it joins the
// canvas tree. The world owns the object; the returned reference is only for further setup.
GameObject& UiNode(engine::core::World& world, const std::string& name, engine::core::Transform& parent) {
    GameObject& o = world.CreateGameObject(name);
    o.AddComponent<engine::ui::RectTransform>();
    o.transform().SetParent(&parent, false);
    return o;
}

std::shared_ptr<const engine::audio::AudioClip> Clip(const std::string& name) {
    // 4410 zero samples at 44100 a second make a tenth of a second of silence, enough to tell the
    // clips apart by name without a sound file.
    return std::make_shared<engine::audio::AudioClip>(name, std::vector<float>(4410, 0.0f), 1, 44100);
}

}  // namespace

FlowSceneFixture::FlowSceneFixture(Options options) {
    using Kestrune::Ad::Controller::AdMediationController;
    // The temporary folder is declared before the settings, so on destruction the fixture lets go
    // of the store before the folder goes away.
    const std::filesystem::path settingsFolder = options.settingsFolder.value_or(folder.path());
    settings = std::make_shared<engine::platform::StoredSettings>(settingsFolder / "settings.db");
    auth = std::make_shared<engine::platform::services::ScriptedAuthenticationService>();
    // The player id is read from the authentication service at each call, so an id that changes
    // after construction is picked up. The callback captures this fixture and must not be called
    // once it is gone.
    cloud = std::make_shared<engine::platform::services::FaultyCloudSave>([this] { return auth->playerId; });
    live = std::make_shared<PlayerData::Model::PlayerDataModel>();
    defaults = std::make_shared<PlayerData::Model::PlayerDataModel>();
    defaults->SetEnergyCount(options.energy);
    defaults->SetAvailableAdsCount(10);
    // The starting stage is 1. A test can still replace this model before loading, as
    // FlowStageTest does to begin at another stage.
    defaults->SetGameModel(std::make_shared<Game::Model::GameModel>(1, options.recordSeed.value_or(seed)));
    // The live record starts as an unloaded one would: nothing of the player's yet.
    live->SetGameModel(std::make_shared<Game::Model::GameModel>(1, 0));
    engine::core::Transform& canvas = scene.canvas->transform();

    GameObject& meta = world.CreateGameObject("Meta");
    // Kept inactive while components are added, so none of them is enabled with its references
    // still empty. Anything added to this object must be wired before the activation near the end
    // of the constructor.
    meta.SetActive(false);
    sdk = std::make_shared<engine::platform::services::AdSdkStandIn>(world, engine::platform::services::AdPolicy::AlwaysFinish);
    auto& energyController = meta.AddComponent<Energy::Controller::EnergyController>();
    energyController.playerData = live;
    energy = engine::core::Ref(energyController);
    auto& mediation = meta.AddComponent<AdMediationController>();
    mediation.sdk = sdk;
    mediation.androidAppKey = "test-app-key";
    mediation.adTypes = {Kestrune::Ad::Enum::adType::RewardedVideo};
    ads = engine::core::Ref(mediation);
    auto& rules = meta.AddComponent<Ad::Controller::TarvixAdController>();
    rules.playerData = live;
    rules.adMediationController = ads;
    rules.energyController = energy;
    adRules = engine::core::Ref(rules);

    // Cameras: the two framings as markers.
    GameObject& gameplayFraming = world.CreateGameObject("Gameplay Camera");
    gameplayFraming.transform().SetPosition({0.0f, 20.0f, 0.0f});
    GameObject& menuFraming = world.CreateGameObject("Menu Camera");
    menuFraming.transform().SetPosition({0.0f, 6.0f, -6.0f});
    auto& cameraManager = meta.AddComponent<Cameras::Controller::CameraManager>();
    cameraManager.gameplayCamera = engine::core::Ref(gameplayFraming.transform());
    cameraManager.menuCamera = engine::core::Ref(menuFraming.transform());
    // The two framings are bare transforms; the only real camera here is the game's own.
    cameraManager.mainCamera = game.camera;
    cameras = engine::core::Ref(cameraManager);

    // The experience bar: one point per level, so every kill is a level-up.
    GameObject& panel = UiNode(world, "Experience Panel", canvas);
    GameObject& bar = UiNode(world, "Experience Bar", panel.transform());
    bar.GetComponent<engine::ui::RectTransform>()->SetSizeDelta({500.0f, 40.0f});
    auto& slider = bar.AddComponent<engine::ui::Slider>();
    GameObject& caption = UiNode(world, "Level", panel.transform());
    auto& levelText = caption.AddComponent<engine::ui::Text>();
    // Created among the world's templates and not under the canvas, so it serves as a pattern for
    // the view and is not itself part of the screen.
    GameObject& star = world.Templates().CreateGameObject("Star");
    star.AddComponent<engine::ui::RectTransform>();
    star.AddComponent<engine::ui::Image>();
    GameObject& viewObject = world.CreateGameObject("Experience View");
    // The view has an object of its own, so it needs its own inactive phase: activated only after
    // its four references are set, and before the manager that uses it is wired.
    viewObject.SetActive(false);
    auto& view = viewObject.AddComponent<Experience::View::ExperienceView>();
    view.levelText = engine::core::Ref(levelText);
    view.experienceBarContainer = engine::core::Ref(*panel.GetComponent<engine::ui::RectTransform>());
    view.experienceBar = engine::core::Ref(slider);
    view.star = engine::core::Ref(star);
    viewObject.SetActive(true);
    experienceView = engine::core::Ref(view);
    auto strategy = std::make_shared<Experience::Model::ExperienceStrategy>();
    // The range ends at the same 1000 as the maximum level, so both limits should be changed
    // together.
    strategy->experienceRanges = {{1, 1000, 1}};
    strategy->maxLevel = 1000;
    auto& manager = meta.AddComponent<Experience::Model::GameplayExperienceManager>();
    manager.experienceData = std::make_shared<Kestrune::Experience::Model::ExperienceData>();
    manager.experienceStrategy = strategy;
    manager.experienceView = experienceView;
    experience = engine::core::Ref(manager);

    // The card screen: a background over three cards of four pips each, and the reroll button.
    GameObject& background = UiNode(world, "Card Background", canvas);
    background.AddComponent<engine::ui::Image>();
    cardBackground = engine::core::Ref(background);
    auto& cardManager = meta.AddComponent<CardSelection::Controller::CardManager>();
    for (int i = 0; i < 3; ++i) {
        GameObject& card = UiNode(world, "Card " + std::to_string(i + 1), background.transform());
        card.AddComponent<engine::ui::Image>();
        card.AddComponent<engine::ui::Button>();
        auto& cardView = card.AddComponent<CardSelection::View::CardView>();
        // Four colours to match the four pips created for each card below.
        cardView.cardBackgroundColorByLevel = {{0.5f, 0.5f, 0.5f, 1.0f}, {0.2f, 0.6f, 0.2f, 1.0f},
                                               {0.2f, 0.2f, 0.8f, 1.0f}, {0.8f, 0.6f, 0.1f, 1.0f}};
        cardView.levelIndicatorEmpty = engine::ui::Sprite("pip-empty", 16, 16);
        cardView.levelIndicatorFilled = engine::ui::Sprite("pip-filled", 16, 16);
        cardView.levelIndicatorMaxed = engine::ui::Sprite("pip-maxed", 16, 16);
        cardView.image = engine::core::Ref(UiNode(world, "Picture", card.transform()).AddComponent<engine::ui::Image>());
        cardView.title = engine::core::Ref(UiNode(world, "Title", card.transform()).AddComponent<engine::ui::Text>());
        cardView.description = engine::core::Ref(UiNode(world, "Description", card.transform()).AddComponent<engine::ui::Text>());
        for (int p = 0; p < 4; ++p)
            cardView.levelIndicators.emplace_back(
                UiNode(world, "Pip " + std::to_string(p + 1), card.transform()).AddComponent<engine::ui::Image>());
        // Both lists are filled in the same order, so an index given to ChooseCard means the same
        // card to the fixture and to the card manager.
        cardViews.emplace_back(cardView);
        cardManager.cardViews.emplace_back(cardView);
    }
    GameObject& reroll = UiNode(world, "Reroll", background.transform());
    reroll.AddComponent<engine::ui::Image>();
    reroll.AddComponent<engine::ui::CanvasGroup>();
    rerollButton = engine::core::Ref(reroll.AddComponent<engine::ui::Button>());
    cardManager.rerollButton = rerollButton;
    cardManager.background = cardBackground;
    // Hidden only after all children exist. The cards hang below this node, so none of them counts
    // as shown until the background is activated.
    background.SetActive(false);
    cards = engine::core::Ref(cardManager);

    endScreen = EndGameScreenBuilder::Build(world.MainScene(), canvas);
    auto& endGameController = meta.AddComponent<Game::Controller::EndGameController>();
    endGameController.view = endScreen.view;
    endGame = engine::core::Ref(endGameController);

    // Sound: one music group with a pool of two voices.
    music = std::make_shared<engine::audio::AudioMixerGroup>("Music", nullptr);
    menuMusic = Clip("menu-theme");
    gameMusic = Clip("game-theme");
    GameObject& audioObject = world.CreateGameObject("Audio");
    // Inactive until its configuration is set, so the manager is not enabled with an empty list of
    // groups.
    audioObject.SetActive(false);
    auto& audioManager = audioObject.AddComponent<Kestrune::SFX::Controller::AudioManager>();
    audioManager.AudioConfigs = {{music, 2, 2}};
    audioObject.SetActive(true);
    audio = engine::core::Ref(audioManager);

    menu = MainMenuBuilder::Build(world.MainScene(), canvas);
    settingsWindow = SettingsWindowBuilder::Build(world.MainScene(), canvas);
    // The stage counter belongs to the menu that was just built; the game controller below
    // receives this same view.
    stageView = menu.stageView;
    auto& speedSetting = meta.AddComponent<Game::Controller::GameSpeedSetting>();
    speedSetting.storedSettings = settings;
    speed = engine::core::Ref(speedSetting);

    auto& gameController = meta.AddComponent<Game::Controller::GameController>();
    gameController.cameraManager = cameras;
    gameController.playerHolder = engine::core::Ref(combat.playerHolder->transform());
    // The autoplayer's aiming component takes the place of player input, passed as a plain
    // component reference.
    gameController.playerInput = engine::core::Ref<engine::core::Component>(autoAim.get());
    gameController.playerController = combat.playerController;
    gameController.stageView = stageView;
    gameController.playerDataModel = live;
    gameController.cardManager = cards;
    gameController.experienceManager = experience;
    gameController.skillController = combat.skillController;
    gameController.temporaryAttributes = combat.temporaryAttributes;
    gameController.pathGeneratorController = game.pathGenerator;
    gameController.serpentController = scene.serpent;
    gameController.endGameController = endGame;
    gameController.gameSpeedSetting = speed;
    flow = engine::core::Ref(gameController);

    auto& uiManager = meta.AddComponent<UI::Controller::UIManager>();
    // This must be the same group object that the audio manager was configured with, since that is
    // the only group given voices here.
    uiManager.mixer = music;
    uiManager.menuSoundtrack = menuMusic;
    uiManager.gameSoundtrack = gameMusic;
    uiManager.energyController = energy;
    uiManager.mainMenuView = menu.view;
    uiManager.settingsWindowView = settingsWindow.view;
    ui = engine::core::Ref(uiManager);
    // From here on the components are enabled, so this has to follow the last assignment above.
    meta.SetActive(true);

    if (options.withSaveController) AddSaveController();
}

// Call it at most once for a world, and only when the options turned the save controller off: a
// second call would create another set of services and replace the save reference.
void FlowSceneFixture::AddSaveController() {
    GameObject& services = world.CreateGameObject("Services");
    services.SetActive(false);
    services.AddComponent<Kestrune::LoadingScreen::Controller::LoadingProgressController>();
    auto& login = services.AddComponent<Kestrune::Authentication::Controller::UserAuthenticationController>();
    login.authenticationService = auth;
    login.gameServicesClient = std::make_shared<engine::platform::services::DesktopGameServicesClient>();
    auto& saveController = services.AddComponent<Kestrune::CloudSave::Controller::CloudSaveController>();
    saveController.playerData = live;
    saveController.defaultPlayerData = defaults;
    saveController.userAuthenticationController = engine::core::Ref(login);
    saveController.cloudSave = cloud;
    saveController.storedSettings = settings;
    // Subscribed before the services are activated, so the first arrival is counted. Load waits on
    // this counter.
    saveController.OnDataReceivedEvent.Subscribe([this] { ++received; });
    save = engine::core::Ref(saveController);
    // Both listen to the save controller from their enabling on, as a scene that has it from the start would.
    energy->cloudSaveController = save;
    adRules->cloudSaveController = save;
    for (engine::core::Component* c : {static_cast<engine::core::Component*>(energy.get()),
                                       static_cast<engine::core::Component*>(adRules.get())}) {
        // The energy controller and the ad rules were enabled earlier without a save controller.
        // Switching them off and on runs their enabling again now that the reference is set.
        c->SetEnabled(false);
        c->SetEnabled(true);
    }
    // Activated after both listeners are attached, so a record that arrives early still reaches
    // them.
    services.SetActive(true);
}

// 600 frames are ten seconds at 60 a second. The counter is not reset here, so once a record has
// arrived a further call is satisfied at once; with no save controller added it runs out and
// returns false.
bool FlowSceneFixture::Load() { return RunUntil([this] { return received > 0; }, 600); }

bool FlowSceneFixture::LoadToMenu() {
    if (!Load()) return false;
    // This wait has its own 600 frames, so loading and settling together may take up to 1200. Both
    // conditions must hold in the same frame: the button takes clicks and the game controller is
    // ready.
    return RunUntil([this] { return menu.playButton->IsInteractable() && flow->IsReadyToPlay(); }, 600);
}

// Invokes the event directly, without asking whether the button is interactable; LoadToMenu is
// what waits for that.
void FlowSceneFixture::PressPlay() { menu.playButton->onClick.Invoke(); }

void FlowSceneFixture::KillAll() {
    for (const SegmentPtr& segment : Destroyable()) segment->HealthController()->Die();
}

void FlowSceneFixture::Kill(int count) {
    // The list is taken once before the first death, so the indexes stay put while segments die.
    // With five segments, a count of 3 takes indexes 0 to 2, a count of 9 takes all five, and zero
    // or less takes none.
    std::vector<SegmentPtr> segments = Destroyable();
    for (int i = 0; i < count && i < static_cast<int>(segments.size()); ++i)
        segments[static_cast<std::size_t>(i)]->HealthController()->Die();
}

void FlowSceneFixture::ReachEnd() {
    // Works by speeding the serpent up, not by moving it, and the speed stays this high for later
    // stages unless a test sets it again.
    config->MinSpeed = 200.0f;
    config->MaxSpeed = 200.0f;
    // Allows up to 3600 frames, a minute at 60 a second. A failed ASSERT returns from this helper
    // only, so the calling test carries on.
    ASSERT_TRUE(RunUntil([this] { return flow->IsGameEnded(); }, 60 * 60));
}

void FlowSceneFixture::SkipWin() { endScreen.winPanel->SkipButton()->onClick.Invoke(); }
void FlowSceneFixture::SkipLose() { endScreen.losePanel->SkipButton()->onClick.Invoke(); }

// Checks the whole parent chain, so a card that is itself active is left out while the background
// is hidden. The pointers stay owned by the world and are good only while the cards exist.
std::vector<CardSelection::View::CardView*> FlowSceneFixture::ShownCards() const {
    std::vector<CardSelection::View::CardView*> shown;
    for (const auto& view : cardViews)
        if (view && view->gameObject().activeInHierarchy()) shown.push_back(view.get());
    return shown;
}

// The index counts from 0 over all the cards, not over the result of ShownCards. An index out of
// range, negative ones included, makes at() throw.
void FlowSceneFixture::ChooseCard(int index) {
    cardViews.at(static_cast<std::size_t>(index))->CardButton()->onClick.Invoke();
}

}  // namespace Tarvix::App::Test
