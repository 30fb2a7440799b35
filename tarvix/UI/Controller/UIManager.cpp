/*
 * Runs the main menu, its music and the step from Play into a stage. Start shows the menu; a Play
 * click goes through the checks in HandlePlayButtonClick, and StartGame then charges the energy,
 * starts the game and hides the menu. While the game is not ready, isPlayHeldBack makes Update
 * keep asking until it is. Listeners are added in OnEnable and cleared in OnDisable, so enabling
 * again does not double them.
 */
#include "tarvix/UI/Controller/UIManager.h"

#include <span>

#include "engine/core/Log.h"
#include "engine/core/ReferenceMap.h"
#include "tarvix/Game/Controller/GameController.h"

namespace Tarvix::UI::Controller {

using Kestrune::SFX::Controller::AudioManager;
using Tarvix::Game::Controller::GameController;

void UIManager::Awake() {
    SceneSingleton::Awake();
    // An instance that is not the registered one gets no audio manager, which makes PlaySoundTrack
    // do nothing.
    if (!IsRegisteredInstance()) return;
    audioManager = engine::core::Ref<AudioManager>(AudioManager::InstanceOrNull(world()));
    audioPlayConfig.MinPitch = 1.0f;
    audioPlayConfig.MaxPitch = 1.0f;
    audioPlayConfig.Mixer = mixer;
    audioPlayConfig.DelaySeconds = 0.0f;
    audioPlayConfig.HasFadeIn = true;
    audioPlayConfig.HasFadeOut = true;
    audioPlayConfig.IsLoop = true;
}

void UIManager::OnEnable() {
    // Connected before the Play button is checked, because a missing button returns early and
    // rerolls should still work then.
    if (View::SettingsWindowView* settings = settingsWindowView.get())
        rerollRequests.Add(settings->OnRerollRequested, [this] {
            if (GameController* game = Game()) game->RerollSeed();
        });
    View::MainMenuView* menu = mainMenuView.get();
    engine::ui::Button* play = menu != nullptr ? menu->PlayButton() : nullptr;
    if (play == nullptr) {
        engine::core::Log::Error("UI manager {} has no Play button to listen to.", gameObject().name());
        return;
    }
    playClicks.Add(play->onClick, [this] { HandlePlayButtonClick(); });
}

GameController* UIManager::Game() const {
    if (GameController* game = gameController.get()) return game;
    // Looked up on each call and not stored, so a game controller that appears later is still
    // found.
    return GameController::IsSingletonNull(world()) ? nullptr : GameController::Instance(world());
}

bool UIManager::IsReadyToPlay() const {
    GameController* game = Game();
    return game != nullptr && game->IsReadyToPlay();
}

void UIManager::ShowMainMenu() {
    PlaySoundTrack(menuSoundtrack);
    // Must be set before UpdatePlayButton, which returns at once while the menu counts as hidden.
    isMainMenuShown = true;
    if (View::MainMenuView* menu = mainMenuView.get()) menu->ShowMainMenu();
    // Has to follow the view's ShowMainMenu, which makes Play clickable regardless of readiness;
    // this call locks it again if the game is not ready.
    UpdatePlayButton();
}

void UIManager::HideMainMenu() {
    PlaySoundTrack(gameSoundtrack);
    isMainMenuShown = false;
    // Ends the wait, so Update stops asking about readiness for a hidden menu.
    isPlayHeldBack = false;
    if (View::MainMenuView* menu = mainMenuView.get()) menu->HideMainMenu();
}

void UIManager::UpdatePlayButton() {
    if (!isMainMenuShown) return;
    const bool ready = IsReadyToPlay();
    isPlayHeldBack = !ready;
    if (View::MainMenuView* menu = mainMenuView.get()) menu->SetPlayButtonActive(ready);
}

void UIManager::Update() {
    if (isPlayHeldBack && IsReadyToPlay()) UpdatePlayButton();
}

void UIManager::HandlePlayButtonClick() {
    Tarvix::Energy::Controller::EnergyController* energy = energyController.get();
    if (energy == nullptr) {
        engine::core::Log::Error("UI manager {} has no energy controller; Play does nothing.", gameObject().name());
        return;
    }
    // A click that reached the button before it was held back still finds no record or road to play on.
    if (!IsReadyToPlay()) return;
    if (!energy->HasEnoughEnergy(energyCostToPlay)) return;
    StartGame();
}

// Checks neither energy nor readiness itself; HandlePlayButtonClick has done both by now, and any
// other caller must do the same first.
void UIManager::StartGame() {
    if (auto* energy = energyController.get()) energy->DecreaseEnergyCount(energyCostToPlay);
    if (GameController* game = Game()) game->StartGame();
    else engine::core::Log::Error("UI manager {} finds no game controller; no stage starts.", gameObject().name());
    HideMainMenu();
}

void UIManager::PlaySoundTrack(const AudioClipPtr& audioClip) {
    AudioManager* audio = audioManager.get();
    if (audio == nullptr) return;
    // The old source must be stopped before the next line overwrites the only handle to it.
    if (lastAudioSource) audio->StopAudioWithFade(lastAudioSource);
    lastAudioSource = audio->PlayAudio(std::span<const AudioClipPtr>(&audioClip, 1), audioPlayConfig);
}

void UIManager::RemapReferences(const engine::core::ReferenceMap& map) {
    map.Remap(energyController);
    map.Remap(mainMenuView);
    map.Remap(settingsWindowView);
    map.Remap(gameController);
}

}  // namespace Tarvix::UI::Controller
