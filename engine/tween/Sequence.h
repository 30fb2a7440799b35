#pragma once

#include <memory>

#include "engine/tween/SequenceCore.h"
#include "engine/tween/Tween.h"

namespace engine::tween {

// Handle to a sequence: a timeline of tweens, intervals and callbacks that plays as one tween.
// Build it before its first step (make it with TweenManager::CreateSequence, add, then Pause() if it
// is to wait); a tween added here leaves the manager and is driven by the sequence only.
//   Sequence s = tweens.CreateSequence();
//   s.SetAutoKill(false).Pause();
//   s.Append(Tweens::LocalMoveY(tweens, bar, rest + 400, 0.5f).From()).Join(Tweens::Scale(tweens, b, 1, 0.5f));
//   s.PlayForward();  ...  s.OnRewind(hide).PlayBackwards();
class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(const std::shared_ptr<SequenceCore>& core) : Tween(core) {}

    // After everything added so far.
    Sequence& Append(const Tween& tween);
    // At the same time as the element added last (with the previous Append).
    Sequence& Join(const Tween& tween);
    // At `time` seconds from the start.
    Sequence& Insert(float time, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    // Called when the sequence passes the current end playing forwards.
    Sequence& AppendCallback(Callback callback);
    Sequence& InsertCallback(float time, Callback callback);

private:
    std::shared_ptr<SequenceCore> Core() const { return std::static_pointer_cast<SequenceCore>(Live()); }
};

}  // namespace engine::tween
