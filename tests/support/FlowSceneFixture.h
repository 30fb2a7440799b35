#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "app/scenes/ui/EndGameScreenBuilder.h"
#include "app/scenes/ui/MainMenuBuilder.h"
#include "app/scenes/ui/SettingsWindowBuilder.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/platform/StoredSettings.h"
#include "engine/platform/services/AdSdkStandIn.h"
#include "engine/platform/services/FaultyCloudSave.h"
#include "engine/platform/services/ScriptedAuthenticationService.h"
#include "kestrune/Ad/Controller/AdMediationController.h"
#include "kestrune/Authentication/Controller/UserAuthenticationController.h"
#include "kestrune/CloudSave/Controller/CloudSaveController.h"
#include "kestrune/SFX/Controller/AudioManager.h"
#include "kestrune/UI/Resource/View/ResourceView.h"
#include "tarvix/Ad/Controller/TarvixAdController.h"
#include "tarvix/Cameras/Controller/CameraManager.h"
#include "tarvix/CardSelection/Controller/CardManager.h"
#include "tarvix/CardSelection/View/CardView.h"
#include "tarvix/Energy/Controller/EnergyController.h"
#include "tarvix/Experience/Model/GameplayExperienceManager.h"
#include "tarvix/Experience/View/ExperienceView.h"
#include "tarvix/Game/Controller/EndGameController.h"
#include "tarvix/Game/Controller/GameController.h"
#include "tarvix/Game/Controller/GameSpeedSetting.h"
#include "tarvix/UI/Controller/UIManager.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/support/CombatSceneFixture.h"

namespace Tarvix::App::Test {

// The stage loop in one world: the combat world (road, serpent, player character, skills) with the game flow
// and everything it drives wired as the scenes wire them: the save controller over a test cloud, energy and
// the game's ad rules over the ad stand-in, the cameras, the experience bar and manager (one point per level),
// the card screen with three cards, the end-of-stage screen and its controller, the main menu and its settings
// window with the UI manager and its soundtracks, the stage counter and the speed setting. Nothing is loaded until the test runs
// frames; the record's seed is the combat world's own valid one.
class FlowSceneFixture : public CombatSceneFixture {
public:
    using ObjectRef = engine::core::Ref<engine::core::GameObject>;

    struct Options {
        // The save controller is created with the world; otherwise a test adds it with AddSaveController().
        bool withSaveController = true;
        // The seed the default record carries; the combat world's road when unset.
        std::optional<int> recordSeed;
        int energy = 25;
        // A folder whose stored settings outlive this world (a restart); a fresh one when unset.
        std::optional<std::filesystem::path> settingsFolder;
    };

    engine::platform::test::TempFolder folder;
    std::shared_ptr<engine::platform::StoredSettings> settings;
    std::shared_ptr<engine::platform::services::ScriptedAuthenticationService> auth;
    std::shared_ptr<engine::platform::services::FaultyCloudSave> cloud;
    std::shared_ptr<PlayerData::Model::PlayerDataModel> live;
    std::shared_ptr<PlayerData::Model::PlayerDataModel> defaults;
    engine::core::Ref<Kestrune::CloudSave::Controller::CloudSaveController> save;
    int received = 0;

    std::shared_ptr<engine::platform::services::AdSdkStandIn> sdk;
    engine::core::Ref<Energy::Controller::EnergyController> energy;
    engine::core::Ref<Kestrune::Ad::Controller::AdMediationController> ads;
    engine::core::Ref<Ad::Controller::TarvixAdController> adRules;

    engine::core::Ref<Cameras::Controller::CameraManager> cameras;
    engine::core::Ref<Experience::View::ExperienceView> experienceView;
    engine::core::Ref<Experience::Model::GameplayExperienceManager> experience;
    std::vector<engine::core::Ref<CardSelection::View::CardView>> cardViews;
    ObjectRef cardBackground;
    engine::core::Ref<engine::ui::Button> rerollButton;
    engine::core::Ref<CardSelection::Controller::CardManager> cards;
    EndGameScreen endScreen;
    engine::core::Ref<Game::Controller::EndGameController> endGame;

    std::shared_ptr<engine::audio::AudioMixerGroup> music;
    std::shared_ptr<const engine::audio::AudioClip> menuMusic;
    std::shared_ptr<const engine::audio::AudioClip> gameMusic;
    engine::core::Ref<Kestrune::SFX::Controller::AudioManager> audio;
    MainMenu menu;
    SettingsWindow settingsWindow;
    engine::core::Ref<UI::Controller::UIManager> ui;
    engine::core::Ref<Kestrune::UI::Resource::View::ResourceView> stageView;
    engine::core::Ref<Game::Controller::GameSpeedSetting> speed;
    engine::core::Ref<Game::Controller::GameController> flow;

    explicit FlowSceneFixture(Options options);
    FlowSceneFixture() : FlowSceneFixture(Options{}) {}

    // The sign-in and the save controller, as a scene that creates them late would.
    void AddSaveController();
    // Runs frames until the record has arrived (false when it has not after a few seconds).
    bool Load();
    // Load() and then frames until the menu has settled and Play takes clicks.
    bool LoadToMenu();

    // Presses Play (through its click event, as a tap would).
    void PressPlay();
    // Every destroyable segment destroyed at once; the serpent dies.
    void KillAll();
    // `count` destroyable segments destroyed at once, from the front.
    void Kill(int count);
    // The head put at the road's end: the stage is lost on the next frame.
    void ReachEnd();
    // The skip button of the panel that shows (through its click event).
    void SkipWin();
    void SkipLose();

    int Stage() const { return live->GameModel()->Stage(); }
    int Seed() const { return live->GameModel()->Seed(); }
    float TimeScale() { return world.time().timeScale; }
    // The cards on screen, in view order.
    std::vector<CardSelection::View::CardView*> ShownCards() const;
    void ChooseCard(int index);
};

}  // namespace Tarvix::App::Test
