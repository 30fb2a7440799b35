/*
 * Runs a stage from the menu to its end and back, driven by events from the save, experience,
 * serpent, end-game and speed components. The record's seed becomes a road, StartGame resets the
 * helpers and spawns the serpent, and HandleWin or HandleLose closes the stage through
 * EndGameSequence. The end screen's events then lead to ResetGame, which frees the field.
 * isPlaying, isGameEnded and isEndScreenShowing guard these steps against events that arrive late.
 * StartGame checks each helper for null, so a scene lacking one still starts.
 */
#include "tarvix/Game/Controller/GameController.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/Wait.h"
#include "engine/core/World.h"
#include "kestrune/CloudSave/Controller/CloudSaveController.h"

namespace Tarvix::Game::Controller {

using engine::core::Log;
using Game::Model::GameModel;
using Kestrune::CloudSave::Controller::CloudSaveController;

void GameController::Awake() {
    SceneSingleton::Awake();
    // The base call above settles which instance is registered; a duplicate leaves the frame rate
    // and orientation alone.
    if (!IsRegisteredInstance()) return;
    world().time().targetFrameRate = TARGET_FRAME_RATE;
    world().screen().orientation = engine::core::ScreenOrientation::Portrait;
}

void GameController::OnEnable() {
    // Polls only until attached: the record arrives once per launch and must build the road once.
    if (!cloudSaveAttached && !cloudSavePoll) {
        engine::core::RoutineHandle poll = StartCoroutine(SubscribeToCloudSave());
        // A controller already there is attached before the routine's first wait.
        if (!cloudSaveAttached) cloudSavePoll = poll;
    }

    // The listeners added from here on last until OnDisable clears them, so enabling again does
    // not double them.
    if (auto* experience = experienceManager.get()) {
        subscriptions.Add(experience->OnLevelUp, [this](int level) { OnLevelUp(level); });
    } else {
        Log::Error("Game controller {} has no experience manager.", gameObject().name());
    }
    if (auto* serpent = serpentController.get()) {
        subscriptions.Add(serpent->OnSegmentDestroyed, [this] { OnSegmentDestroyed(); });
        subscriptions.Add(serpent->OnReachEnd, [this](int destroyed) { HandleLose(destroyed); });
        subscriptions.Add(serpent->OnSerpentDie, [this](int destroyed) { HandleWin(destroyed); });
    } else {
        Log::Error("Game controller {} has no serpent controller.", gameObject().name());
    }
    if (auto* endGame = endGameController.get()) {
        subscriptions.Add(endGame->OnWin, [this] { ResetGameAfterWin(); });
        subscriptions.Add(endGame->OnLose, [this] { ResetGame(); });
    } else {
        Log::Error("Game controller {} has no end-game controller.", gameObject().name());
    }
    if (auto* speed = gameSpeedSetting.get())
        subscriptions.Add(speed->OnGameSpeedChanged, [this](int) {
            // While paused the clock must stay at 0; ResumeGame picks up the new speed.
            if (isPlaying && !isGamePaused) ApplyPlayTimeScale();
        });
}

// An unfinished poll is stopped here and started afresh by OnEnable. The save subscription is kept
// apart and stays, so a record announced while disabled is still taken.
void GameController::OnDisable() {
    subscriptions.Clear();
    if (cloudSavePoll) {
        StopCoroutine(cloudSavePoll);
        cloudSavePoll = {};
    }
}

void GameController::OnDestroy() { cloudSaveSubscription.Clear(); }

// Looks for the save controller once a frame. Once cloudSaveAttached is set, later OnEnable calls
// do not poll again.
engine::core::Routine GameController::SubscribeToCloudSave() {
    while (CloudSaveController::IsSingletonNull(world())) co_await engine::core::Wait::NextFrame();
    CloudSaveController* save = CloudSaveController::Instance(world());
    cloudSaveSubscription.Add(save->OnDataReceivedEvent, [this] { OnDataReceived(); });
    cloudSaveAttached = true;
    cloudSavePoll = {};
    // A record that was loaded before we found the controller has already been announced.
    if (save->isDataUpdated) OnDataReceived();
}

void GameController::OnDataReceived() {
    isDataReceived = true;
    InitializeGameSeed();
}

void GameController::InitializeGameSeed() {
    // Building a road now would move the ground under a running stage or under its end screen; the road of the
    // record is built when the field is cleared.
    if (isPlaying || isEndScreenShowing) return;
    std::shared_ptr<GameModel> game = model();
    if (!game) return;
    // Seed 0 counts as no seed: hasRoad turns false, which keeps IsReadyToPlay false.
    if (game->Seed() == 0) {
        hasRoad = false;
        return;
    }
    GenerateMap();
    if (auto* camera = cameraManager.get()) camera->PlayMenuCameraAnimation();
}

// Builds from the record's seed without testing it first; a newly drawn seed goes through
// DrawValidSeed before it gets here.
void GameController::GenerateMap() {
    std::shared_ptr<GameModel> game = model();
    auto* path = pathGeneratorController.get();
    if (!game || !path) {
        Log::Error("Game controller {} has no record or road generator; no road is built.", gameObject().name());
        return;
    }
    path->GenerateRandomPathWithSeed(game->Seed());
    // A road needs two points to have a stretch between them. With fewer, IsReadyToPlay stays
    // false and the last good seed is kept.
    hasRoad = path->PathPoints.size() >= 2;
    if (hasRoad) lastValidSeed = game->Seed();
    auto* holder = playerHolder.get();
    if (holder != nullptr && path->EndPoint) {
        // Clearing the local position and rotation after parenting puts the holder exactly on the
        // road's end, turned the way the end point is.
        holder->SetParent(&path->EndPoint->transform(), false);
        holder->SetLocalPosition({0.0f, 0.0f, 0.0f});
        holder->SetLocalRotation(engine::math::Quaternion::identity());
    }
}

void GameController::StartGame() {
    std::shared_ptr<GameModel> game = model();
    if (!game) {
        Log::Error("Game controller {} has no record; the stage does not start.", gameObject().name());
        return;
    }
    const int stage = game->Stage();
    const int seed = game->Seed();
    isGameEnded = false;
    // Set before the helpers restart, because ApplyPlayTimeScale and the event handlers read it.
    isPlaying = true;
    isEndScreenShowing = false;
    if (auto* view = stageView.get()) view->UpdateCounter(stage);
    if (auto* player = playerController.get()) player->SetPlayerGameplay();
    if (auto* camera = cameraManager.get()) camera->PlayGameplayCameraAnimation();
    SetPlayerInput(true);
    if (auto* attributes = temporaryAttributes.get()) attributes->RestartTemporaryAttributes();
    if (auto* skills = skillController.get()) skills->RestartSkills(stage);
    if (auto* experience = experienceManager.get()) experience->RestartExperience();
    if (auto* cards = cardManager.get()) cards->RestartCards();
    if (auto* serpent = serpentController.get()) serpent->SpawnSerpent(stage, seed);
    // A restart out of a pause lifts the pause here, together with the stopped clock.
    isGamePaused = false;
    ApplyPlayTimeScale();
    // An opening choice still pending from a stage that ended early must not open in this one.
    if (openingCards) StopCoroutine(openingCards);
    openingCards = {};
    // The delay runs on game time, so at 3x the 3 seconds pass in about one real second.
    PlayActionDelayed(OPENING_CARDS_DELAY, [this] {
        // The routine is about to finish, so its handle is dropped before the cards open and no
        // later stop acts on a stale one.
        openingCards = {};
        if (!isPlaying) return;
        if (auto* cards = cardManager.get()) cards->ShowCards();
    });
}

void GameController::PauseGame() {
    SetPlayerInput(false);
    isGamePaused = true;
    world().SetTimeScale(0.0f);
}

void GameController::ResumeGame() {
    SetPlayerInput(true);
    isGamePaused = false;
    ApplyPlayTimeScale();
}

// Reads isPlaying, so callers set that flag first. It does not look at isGamePaused and would
// restart a paused clock.
void GameController::ApplyPlayTimeScale() {
    // The chosen speed counts only while a stage runs; the menu and the end screen run at 1x.
    float scale = isPlaying && gameSpeedSetting ? gameSpeedSetting->TimeScale() : 1.0f;
    world().SetTimeScale(scale);
}

void GameController::SetPlayerInput(bool enabled) {
    if (auto* input = playerInput.get()) input->SetEnabled(enabled);
}

// Leaves the stage flags, the serpent and the clock alone; EndGameSequence and RestartGame build
// on it and deal with the rest.
void GameController::StopGame() {
    if (auto* skills = skillController.get()) skills->StopSkillProcessing();
    SetPlayerInput(false);
}

void GameController::RestartGame() {
    StopGame();
    StartGame();
}

// The level reached does not matter here: one level-up opens one card choice.
void GameController::OnLevelUp(int) {
    if (!isPlaying) return;
    if (auto* cards = cardManager.get()) cards->ShowCards();
}

void GameController::OnSegmentDestroyed() {
    // The serpent still reports hits that land after the head reached the end; that stage is over.
    if (!isPlaying) return;
    if (auto* experience = experienceManager.get()) experience->GainExperience(1);
}

void GameController::HandleWin(int destroyedSegments) {
    // A last kill under the lose panel must neither pay the win nor add a second set of end listeners.
    if (isGameEnded) return;
    std::shared_ptr<GameModel> game = model();
    // Hands the stage just played to the end-game controller before NextLevel moves the record on,
    // so the reward belongs to the finished stage.
    EndGameSequence();
    if (auto* endGame = endGameController.get()) endGame->HandleWinRewardAndAnimation(destroyedSegments);
    if (!game) return;
    game->NextLevel(1);
    // The next road's seed is settled here, but the road itself is built in ResetGameAfterWin,
    // when the player leaves the end screen.
    EnsureValidPathSeed();
}

// Stage and seed stay as they are, so the same stage can be tried again on the same road.
void GameController::HandleLose(int destroyedSegments) {
    if (isGameEnded) return;
    EndGameSequence();
    if (auto* player = playerController.get()) player->SetPlayerDead();
    if (auto* endGame = endGameController.get()) endGame->HandleLoseRewardAndAnimation(destroyedSegments);
}

void GameController::EndGameSequence() {
    // The flags change first, so events raised by the calls below already find the stage over.
    isGameEnded = true;
    isPlaying = false;
    isEndScreenShowing = true;
    if (openingCards) StopCoroutine(openingCards);
    openingCards = {};
    auto* experience = experienceManager.get();
    // Kills and level-ups that trail the end count for nothing.
    if (experience != nullptr) experience->StopExperience();
    StopGame();
    if (auto* cards = cardManager.get()) cards->HideCards();
    else ResumeGame();
    if (auto* camera = cameraManager.get()) camera->PlayMenuCameraAnimation();
    if (experience != nullptr) experience->HideExperienceBar();
    // The reward calculation uses both values, so they are handed over before the end-game
    // controller is asked to pay.
    if (auto* endGame = endGameController.get()) {
        endGame->SetPlayerDataModel(playerDataModel);
        if (std::shared_ptr<GameModel> game = model()) endGame->SetCurrentStage(game->Stage());
    }
}

// Tests the current seed first and keeps it if it gives a road. With maxSeedAttempts at 3 and
// attemptsMade at 0, up to three new seeds are drawn, so four are tested; with attemptsMade at 1,
// two are drawn. On false the record is left holding the last rejected seed. The record and the
// road generator must exist, as neither is checked here.
bool GameController::DrawValidSeed(int attemptsMade) {
    std::shared_ptr<GameModel> game = model();
    auto* path = pathGeneratorController.get();
    int attempts = attemptsMade;
    while (!path->IsPathValid(game->Seed())) {
        if (attempts >= maxSeedAttempts) return false;
        game->GenerateNewSeed();
        ++attempts;
    }
    return true;
}

void GameController::EnsureValidPathSeed() {
    std::shared_ptr<GameModel> game = model();
    if (!game || !pathGeneratorController) {
        Log::Error("Game controller {} has no record or road generator; the seed is not checked.", gameObject().name());
        return;
    }
    // Remembered because the search overwrites it in the record.
    const int entrySeed = game->Seed();
    if (DrawValidSeed(0)) {
        lastValidSeed = game->Seed();
    } else {
        // A lastValidSeed of 0 means no road has been accepted yet, so the seed the search began
        // with is kept instead.
        const int kept = lastValidSeed != 0 ? lastValidSeed : entrySeed;
        Log::Error("No valid road found in {} seeds; keeping seed {}.", maxSeedAttempts, kept);
        engine::core::Random::init(kept);
        // A new record with the same stage takes the place of the one still holding a rejected
        // seed.
        game = std::make_shared<GameModel>(game->Stage(), kept);
    }
    playerDataModel->SetGameModel(game);
}

void GameController::RerollSeed() {
    std::shared_ptr<GameModel> game = model();
    if (!game) {
        Log::Error("Game controller {} has no record; the road is not rerolled.", gameObject().name());
        return;
    }
    // Drawn before the check, which would otherwise accept the present seed and leave the road
    // unchanged.
    game->GenerateNewSeed();
    EnsureValidPathSeed();
    GenerateMap();
    if (auto* camera = cameraManager.get()) camera->SetCameraMenuPosition();
    // Read again through model(), because a failed search replaces the record that the local
    // pointer still holds.
    playerDataModel->SetGameModel(model());
}

// A loss needs ResetGame alone, as its road still stands. A win has moved the record on, so the
// next road is built once the serpent is gone.
void GameController::ResetGameAfterWin() {
    ResetGame();
    GenerateMap();
    if (auto* camera = cameraManager.get()) camera->SetCameraMenuPosition();
}

void GameController::ResetGame() {
    if (auto* serpent = serpentController.get()) serpent->DestroySerpent();
    if (auto* player = playerController.get()) player->SetPlayerMenu();
    // Lowering this lets IsReadyToPlay turn true again and lets a newly arrived record build its
    // road.
    isEndScreenShowing = false;
}

void GameController::AddGoldToPlayer() {
    if (!playerDataModel) return;
    playerDataModel->GoldCountField() += 1000;
    // The gold was written straight to the field, so the listeners are told here.
    playerDataModel->OnChange.Invoke();
}

void GameController::NextStagePlus10() {
    std::shared_ptr<GameModel> game = model();
    if (!game || !pathGeneratorController) return;
    game->IncreaseStage(10);
    game->GenerateNewSeed();
    // The seed drawn above counts as the first attempt. If none is accepted the last one is played
    // as it is, whereas EnsureValidPathSeed falls back to an earlier seed.
    if (!DrawValidSeed(1))
        Log::Error("No valid road found in {} seeds; playing seed {} anyway.", maxSeedAttempts, game->Seed());
    GenerateMap();
    StartGame();
}

// A single handle tracks the pending action, so StartGame stops an old one before calling this;
// once overwritten it could no longer be cancelled.
engine::core::RoutineHandle GameController::PlayActionDelayed(float delay, std::function<void()> action) {
    openingCards = StartCoroutine(DelayedAction(delay, std::move(action)));
    return openingCards;
}

// Both parameters are taken by value so that they live in the coroutine's frame through the wait;
// a reference could outlive what it points to.
engine::core::Routine GameController::DelayedAction(float delay, std::function<void()> action) {
    co_await engine::core::Wait::Seconds(delay);
    action();
}

void GameController::RemapReferences(const engine::core::ReferenceMap& map) {
    map.Remap(cameraManager);
    map.Remap(playerHolder);
    map.Remap(playerInput);
    map.Remap(playerController);
    map.Remap(stageView);
    map.Remap(cardManager);
    map.Remap(experienceManager);
    map.Remap(skillController);
    map.Remap(temporaryAttributes);
    map.Remap(pathGeneratorController);
    map.Remap(serpentController);
    map.Remap(endGameController);
    map.Remap(gameSpeedSetting);
}

}  // namespace Tarvix::Game::Controller
