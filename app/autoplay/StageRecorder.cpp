#include "app/autoplay/StageRecorder.h"

namespace Tarvix::App {

StageRecorder::StageRecorder(GameWorld& game) : game_(game) {
    auto& serpent = *game.serpentScene.serpent;
    serpentHooks_.Add(serpent.OnSerpentDie, [this](int destroyed) { OnEnd(true, destroyed); });
    serpentHooks_.Add(serpent.OnReachEnd, [this](int destroyed) { OnEnd(false, destroyed); });
}

void StageRecorder::OnEnd(bool won, int destroyed) {
    // The first end counts, as it does for the game flow; a kill under the lose panel pays nothing.
    if (!current_ || ended_) return;
    ended_ = true;
    current_->won = won;
    current_->destroyed = destroyed;
    if (auto* experience = game_.flow.experienceManager.get())
        if (auto* model = experience->experienceModel()) current_->level = model->CurrentLevel();
}

void StageRecorder::BeforeFrame() { NoticeStart(); }

void StageRecorder::NoticeStart() {
    const Game::Controller::GameController* flow = game_.flow.gameController.get();
    const bool playing = flow != nullptr && flow->IsPlaying();
    if (playing && !wasPlaying_) {
        StageResult start;
        // The flow's record: a practice stage plays on a copy holding the practised road.
        const auto& record = flow->PlayerData() ? flow->PlayerData() : game_.playerData;
        if (auto model = record->GameModel()) {
            start.stage = model->Stage();
            start.seed = model->Seed();
        }
        if (const auto* serpent = game_.serpentScene.serpent->model())
            start.segments = static_cast<int>(serpent->SerpentSegments.size() - serpent->NonRemovableSegments.size());
        if (const auto* practice = game_.aids.practice.get()) start.practice = practice->IsPracticing();
        current_ = start;
        goldAtStart_ = game_.playerData->GoldCount();
        ended_ = false;
        endCounted_ = false;
        game_.damageMeter->Refresh();
    }
    wasPlaying_ = playing;
}

std::optional<StageResult> StageRecorder::AfterFrame() {
    NoticeStart();
    const Game::Controller::GameController* flow = game_.flow.gameController.get();
    if (flow == nullptr) return std::nullopt;
    const bool playing = flow->IsPlaying();
    // From the first frame after Play to the one the stage's end came in, both included.
    if (current_ && !endCounted_) {
        current_->frames += 1;
        current_->simSeconds += game_.world.time().deltaTime;
        endCounted_ = ended_;
    }
    // Left: back to the menu with the field cleared.
    if (!current_ || !ended_ || flow->IsEndScreenShowing() || playing) return std::nullopt;
    StageResult done = *current_;
    current_.reset();
    done.gold = game_.playerData->GoldCount();
    done.goldEarned = done.gold - goldAtStart_;
    done.energy = game_.playerData->EnergyCount();
    done.damage = game_.damageMeter->Lines();
    done.kills = game_.damageMeter->Kills();
    return done;
}

}  // namespace Tarvix::App
