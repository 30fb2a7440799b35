#pragma once

#include <memory>

#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "kestrune/SFX/Controller/AudioManager.h"
#include "kestrune/SFX/Model/AudioPlayConfig.h"
#include "kestrune/Utilities/SceneSingleton.h"
#include "tarvix/Energy/Controller/EnergyController.h"
#include "tarvix/UI/View/MainMenuView.h"
#include "tarvix/UI/View/SettingsWindowView.h"

namespace Tarvix::Game::Controller {
class GameController;
}

namespace Tarvix::UI::Controller {

// The main menu's behaviour: Play spends the energy cost and starts a stage, and the menu and game
// soundtracks take turns. Play stays unclickable until the record has arrived and its road stands, so no
// energy is spent on a record that has not been loaded and no stage starts without a road.
class UIManager : public Kestrune::Utilities::SceneSingleton<UIManager> {
public:
    using AudioClipPtr = Kestrune::SFX::Controller::AudioManager::AudioClipPtr;
    using AudioSource = Kestrune::SFX::Controller::AudioManager::AudioSource;

    static constexpr int ENERGY_COST_TO_PLAY = 5;

    int energyCostToPlay = ENERGY_COST_TO_PLAY;
    std::shared_ptr<engine::audio::AudioMixerGroup> mixer;
    AudioClipPtr menuSoundtrack;
    AudioClipPtr gameSoundtrack;
    engine::core::Ref<Tarvix::Energy::Controller::EnergyController> energyController;
    engine::core::Ref<View::MainMenuView> mainMenuView;
    // Its reroll of the road goes to the game flow's RerollSeed.
    engine::core::Ref<View::SettingsWindowView> settingsWindowView;
    // The game flow; the scene's GameController instance when unset.
    engine::core::Ref<Tarvix::Game::Controller::GameController> gameController;

    UIManager() = default;
    UIManager(const UIManager&) = delete;
    UIManager& operator=(const UIManager&) = delete;

    void ShowMainMenu();
    void HideMainMenu();
    void HandlePlayButtonClick();
    void StartGame();
    void PlaySoundTrack(const AudioClipPtr& audioClip);

    const AudioSource& LastAudioSource() const { return lastAudioSource; }
    const Kestrune::SFX::Model::AudioPlayConfig& PlayConfig() const { return audioPlayConfig; }
    bool IsMainMenuShown() const { return isMainMenuShown; }

    // While the menu waits for the record or its road: Play is made clickable once both are there.
    void Update() override;
    void RemapReferences(const engine::core::ReferenceMap& map) override;

protected:
    void Awake() override;
    void Start() override { ShowMainMenu(); }
    void OnEnable() override;
    void OnDisable() override {
        playClicks.Clear();
        rerollRequests.Clear();
    }

private:
    Tarvix::Game::Controller::GameController* Game() const;
    bool IsReadyToPlay() const;
    void UpdatePlayButton();

    AudioSource lastAudioSource;
    engine::core::Ref<Kestrune::SFX::Controller::AudioManager> audioManager;
    Kestrune::SFX::Model::AudioPlayConfig audioPlayConfig;
    bool isMainMenuShown = false;
    bool isPlayHeldBack = false;
    engine::core::Subscriptions playClicks;
    engine::core::Subscriptions rerollRequests;
};

}  // namespace Tarvix::UI::Controller
