#pragma once

#include <memory>
#include <optional>

#include "app/autoplay/StageResult.h"
#include "app/scenes/DamageMeter.h"
#include "app/scenes/GameWorld.h"
#include "engine/core/Event.h"

namespace Tarvix::App {

// Watches the stage loop from outside, the way a player's notes would: when a stage starts (its stage and seed
// from the record), how it ends (the serpent dies, or its head arrives, with the segments the reward counts),
// the game time and frames in between, what each skill dealt, and, once the player has left the end screen, the
// record's gold and energy. Reads only; never touches the game.
class StageRecorder {
public:
    explicit StageRecorder(GameWorld& game);
    StageRecorder(const StageRecorder&) = delete;
    StageRecorder& operator=(const StageRecorder&) = delete;

    // Before every frame, after the input of the frame has been given (a Play press starts the stage there).
    void BeforeFrame();
    // After every frame. A stage left through its end screen in this frame gives its result.
    std::optional<StageResult> AfterFrame();

    // The stage in play (or whose end screen is up), if any.
    bool InStage() const { return current_.has_value(); }
    const DamageMeter& Meter() const { return *game_.damageMeter; }

private:
    void NoticeStart();
    void OnEnd(bool won, int destroyed);

    GameWorld& game_;
    std::optional<StageResult> current_;
    // The record's gold when the stage started, so that the line can say what the stage paid.
    int goldAtStart_ = 0;
    bool ended_ = false;
    bool endCounted_ = false;
    bool wasPlaying_ = false;
    engine::core::Subscriptions serpentHooks_;
};

}  // namespace Tarvix::App
