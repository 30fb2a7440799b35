#pragma once

#include <functional>
#include <memory>
#include <ostream>

#include "app/autoplay/Autoplayer.h"
#include "app/autoplay/StageRecorder.h"
#include "app/game/GameOptions.h"
#include "app/scenes/GameWorld.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/platform/services/Clock.h"

namespace Tarvix::App {

// The game without a window: the whole game world stepped at a fixed 1/60 s per frame as fast as the CPU goes,
// no renderer, the voices moved on by a null audio device, played by the autoplayer. The wall clock the energy
// refill and the daily reset read is simulated: it starts at the real time and goes on by the frames played and
// by the waits the autoplayer sits out. One JSON line per finished stage.
//
// A frame on a device lasts what it lasts; here the frames run far faster than the record's store answers. So
// while the record's first load is under way the next frame waits for its answer (a few seconds of real time at
// most), which is then handled in frames that move no time: the record arrives at the same moment of game time in
// every run, and a record with its options plays the same stages frame for frame.
class HeadlessGame {
public:
    static constexpr double SECONDS_PER_STAGE_BOUND = 3600.0;

    // Builds the world (a broken asset throws ContentError, a new record's seed without a road or a --road code
    // whose seed has none std::invalid_argument). With a road code, the first stage is its practice stage, started
    // from the main menu in place of Play.
    explicit HeadlessGame(const GameOptions& options);
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // One frame: the autoplayer's look and press, the step, the clock and the sound moved on. A stage left
    // through its end screen in this frame gives its result.
    std::optional<StageResult> Frame();
    // Frames until `stages` more stages have finished (each one handed to `onStage`, which may end the play by
    // returning false), or the frames or seconds allowed have been played; false in the last case.
    bool Play(int stages, const std::function<bool(const StageResult&)>& onStage);

    // The next stage is the practice of this road (a code Check accepts), started from the main menu.
    void QueuePractice(std::string code) { pendingRoad_ = std::move(code); }

    GameWorld& World() { return *world_; }
    const Autoplayer& Player() const { return *autoplayer_; }
    engine::platform::services::ManualClock& Clock() { return *clock_; }
    long long FramesPlayed() const { return frames_; }
    // Seconds of frames played (unscaled).
    double SimSeconds() const { return static_cast<double>(frames_) * engine::core::FrameLoop::FIXED_DELTA; }

    static constexpr double RECORD_WAIT_SECONDS = 5.0;

private:
    // Starts the practice road once the main menu is up and ready; true when it has started.
    bool StartPracticeRoad();

    GameOptions options_;
    std::shared_ptr<engine::platform::services::ManualClock> clock_;
    std::unique_ptr<GameWorld> world_;
    std::unique_ptr<engine::audio::NullAudioDevice> sound_;
    std::unique_ptr<StageRecorder> recorder_;
    std::unique_ptr<Autoplayer> autoplayer_;
    long long frames_ = 0;
    long long frameBound_ = 0;
    // The road code still to start (--road).
    std::optional<std::string> pendingRoad_;
};

}  // namespace Tarvix::App
