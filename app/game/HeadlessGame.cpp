/*
 * Builds the game world from the start options and drives it frame by frame without a window. The
 * world and the autoplayer share one manual clock, so time added after a step is seen by both.
 * Play repeats Frame until enough stage results have come back or the frame bound is reached, and
 * Frame lets either the queued road or the autoplayer act before the world steps.
 */
#include "app/game/HeadlessGame.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "app/game/PracticeLaunch.h"
#include "engine/platform/DataFolder.h"

namespace Tarvix::App {

namespace {

GameWorld::Options WorldOptions(const GameOptions& options, std::shared_ptr<engine::platform::services::IClock> clock) {
    GameWorld::Options world;
    world.dataFolder = engine::platform::DataFolder(options.dataDir ? std::optional<std::filesystem::path>(*options.dataDir)
                                                                    : std::nullopt);
    world.services = options.services;
    switch (options.autoplay.ads) {
        case AdsMode::Watch: world.adPolicy = engine::platform::services::AdPolicy::AlwaysFinish; break;
        case AdsMode::Skip: world.adPolicy = engine::platform::services::AdPolicy::CloseEarly; break;
        case AdsMode::None: world.adPolicy = engine::platform::services::AdPolicy::NeverLoad; break;
    }
    if (options.seed != 0) world.newRecordSeed = options.seed;
    if (options.startStage != 0) world.newRecordStage = options.startStage;
    world.clock = std::move(clock);
    return world;
}

}  // namespace

// clock_ is declared before world_, so it already exists when the world options take a share of
// it; the sound, recorder and autoplayer then need the finished world.
HeadlessGame::HeadlessGame(const GameOptions& options)
    : options_(options),
      clock_(std::make_shared<engine::platform::services::ManualClock>(std::chrono::system_clock::now())),
      world_(std::make_unique<GameWorld>(WorldOptions(options, clock_))) {
    sound_ = std::make_unique<engine::audio::NullAudioDevice>(world_->softwareMixer);
    sound_->Start();
    recorder_ = std::make_unique<StageRecorder>(*world_);
    autoplayer_ = std::make_unique<Autoplayer>(*world_, options.autoplay, clock_);
    const double seconds = options.maxSimSeconds ? static_cast<double>(*options.maxSimSeconds)
                                                 : SECONDS_PER_STAGE_BOUND * static_cast<double>(options.stages);
    // Two stages with no other limit give 2 * 3600 * 60 = 432000 frames; --frames 1000 lowers that
    // to 1000, but a larger value cannot raise it.
    frameBound_ = static_cast<long long>(seconds * 60.0);
    if (options.frames) frameBound_ = std::min<long long>(frameBound_, *options.frames);
    if (options.road) {
        Game::Controller::PracticeMode::Checked road = world_->aids.practice->Check(*options.road);
        if (!road.ok) throw std::invalid_argument("--road: \"" + *options.road + "\": " + road.message);
        pendingRoad_ = options.road;
    }
}

// pendingRoad_ must be set, as it is read unchecked here; a refused start keeps it, so the next
// frame tries again.
bool HeadlessGame::StartPracticeRoad() {
    if (!PracticeLaunch::TryStart(*world_, *pendingRoad_)) return false;
    pendingRoad_.reset();
    return true;
}

std::optional<StageResult> HeadlessGame::Frame() {
    world_->AwaitRecordLoad(RECORD_WAIT_SECONDS);
    // The practice road starts from the menu where the autoplayer would press Play.
    if (!pendingRoad_ || !StartPracticeRoad()) autoplayer_->Act();
    recorder_->BeforeFrame();
    world_->loop.Step();
    ++frames_;
    // Unscaled time, so the game's time scale does not change the pace of the clock or the sound.
    const auto step = std::chrono::duration<double>(world_->world.time().unscaledDeltaTime);
    clock_->Advance(std::chrono::duration_cast<std::chrono::system_clock::duration>(step));
    sound_->Advance(world_->world.time().unscaledDeltaTime);
    return recorder_->AfterFrame();
}

bool HeadlessGame::Play(int stages, const std::function<bool(const StageResult&)>& onStage) {
    int finished = 0;
    while (finished < stages) {
        // frames_ is not reset between calls, so the bound covers them all together; it is tested
        // before a frame, so a stage that finishes on the last allowed frame still counts.
        if (frames_ >= frameBound_) return false;
        if (std::optional<StageResult> result = Frame()) {
            ++finished;
            if (onStage && !onStage(*result)) return true;
        }
    }
    return true;
}

}  // namespace Tarvix::App
