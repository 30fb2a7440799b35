#pragma once

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "kestrune/PathGenerator/Controller/PathGeneratorController.h"
#include "kestrune/UI/Resource/View/ResourceView.h"
#include "kestrune/Utilities/SceneSingleton.h"
#include "tarvix/Cameras/Controller/CameraManager.h"
#include "tarvix/CardSelection/Controller/CardManager.h"
#include "tarvix/Experience/Model/GameplayExperienceManager.h"
#include "tarvix/Game/Controller/EndGameController.h"
#include "tarvix/Game/Controller/GameSpeedSetting.h"
#include "tarvix/Game/Model/GameModel.h"
#include "tarvix/Player/Attributes/Model/TemporaryAttributes.h"
#include "tarvix/Player/Controller/PlayerController.h"
#include "tarvix/Player/Controller/SkillController.h"
#include "tarvix/PlayerData/Model/PlayerDataModel.h"
#include "tarvix/Serpent/Controller/SerpentController.h"

namespace Tarvix::Game::Controller {

// The stage loop: shows the saved road once the record has arrived, starts a stage on Play, pauses around
// the card choice, ends the stage when the serpent dies (win) or reaches the player character (loss), moves
// to the next stage and seed after a win and clears the field when the end screen is left.
class GameController : public Kestrune::Utilities::SceneSingleton<GameController> {
public:
    static constexpr int TARGET_FRAME_RATE = 60;
    // Game time between a stage start and its opening card choice.
    static constexpr float OPENING_CARDS_DELAY = 3.0f;
    // A field on which no seed gives a road would otherwise keep the search going for ever.
    static constexpr int SEED_ATTEMPT_LIMIT = 10000;

    engine::core::Ref<Cameras::Controller::CameraManager> cameraManager;
    engine::core::Ref<engine::core::Transform> playerHolder;
    // The component that delivers the player's touches; switched on and off with play.
    engine::core::Ref<engine::core::Component> playerInput;
    engine::core::Ref<Player::Controller::PlayerController> playerController;
    engine::core::Ref<Kestrune::UI::Resource::View::ResourceView> stageView;
    std::shared_ptr<PlayerData::Model::PlayerDataModel> playerDataModel;
    engine::core::Ref<CardSelection::Controller::CardManager> cardManager;
    engine::core::Ref<Experience::Model::GameplayExperienceManager> experienceManager;
    engine::core::Ref<Player::Controller::SkillController> skillController;
    engine::core::Ref<Player::Attributes::Model::TemporaryAttributes> temporaryAttributes;
    engine::core::Ref<Kestrune::PathGenerator::Controller::PathGeneratorController> pathGeneratorController;
    engine::core::Ref<Serpent::Controller::SerpentController> serpentController;
    engine::core::Ref<EndGameController> endGameController;
    // The chosen 1x, 2x or 3x; play runs at 1x without one.
    engine::core::Ref<GameSpeedSetting> gameSpeedSetting;
    int maxSeedAttempts = SEED_ATTEMPT_LIMIT;

    GameController() = default;
    GameController(const GameController&) = delete;
    GameController& operator=(const GameController&) = delete;

    const std::shared_ptr<PlayerData::Model::PlayerDataModel>& PlayerData() const { return playerDataModel; }

    // True between PauseGame and ResumeGame.
    bool IsGamePaused() const { return isGamePaused; }
    // True from the end of a stage until the next StartGame.
    bool IsGameEnded() const { return isGameEnded; }
    // A stage is being played: from StartGame to its end.
    bool IsPlaying() const { return isPlaying; }
    // The end screen of a stage is up: from its end until the field is cleared.
    bool IsEndScreenShowing() const { return isEndScreenShowing; }
    // The save controller has reported the record.
    bool IsDataReceived() const { return isDataReceived; }
    // A road has been built for the record's seed.
    bool HasRoad() const { return hasRoad; }
    // Play may start a stage: the record has arrived, a road stands and no stage is on the field.
    bool IsReadyToPlay() const { return isDataReceived && hasRoad && !isPlaying && !isEndScreenShowing; }

    void StartGame();
    void PauseGame();
    void ResumeGame();
    void RerollSeed();
    void InitializeGameSeed();
    void RestartGame();
    void StopGame();
    void HandleWin(int destroyedSegments);
    void HandleLose(int destroyedSegments);
    void ResetGameAfterWin();
    void ResetGame();

    // Developer controls.
    void WinGame() { HandleWin(60); }
    void LoseGame() { HandleLose(30); }
    void AddGoldToPlayer();
    void NextStagePlus10();

    void RemapReferences(const engine::core::ReferenceMap& map) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::shared_ptr<Game::Model::GameModel> model() const {
        return playerDataModel ? playerDataModel->GameModel() : nullptr;
    }
    engine::core::Routine SubscribeToCloudSave();
    void OnDataReceived();
    void OnLevelUp(int level);
    void OnSegmentDestroyed();
    void GenerateMap();
    void EnsureValidPathSeed();
    // Draws seeds until the road generator accepts one, at most maxSeedAttempts; false when none was found.
    bool DrawValidSeed(int attemptsMade);
    void EndGameSequence();
    // Runs `action` once after `delay` seconds of game time (frozen while paused).
    engine::core::RoutineHandle PlayActionDelayed(float delay, std::function<void()> action);
    engine::core::Routine DelayedAction(float delay, std::function<void()> action);
    void ApplyPlayTimeScale();
    void SetPlayerInput(bool enabled);

    bool isGamePaused = false;
    bool isGameEnded = false;
    bool isPlaying = false;
    bool isEndScreenShowing = false;
    bool isDataReceived = false;
    bool hasRoad = false;
    // The seed of the last road the generator accepted: kept when a search for a new one gives up.
    int lastValidSeed = 0;
    bool cloudSaveAttached = false;
    engine::core::RoutineHandle cloudSavePoll;
    engine::core::RoutineHandle openingCards;
    engine::core::Subscriptions cloudSaveSubscription;
    engine::core::Subscriptions subscriptions;
};

}  // namespace Tarvix::Game::Controller
