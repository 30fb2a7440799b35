#pragma once

#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine::tween {

// A timeline of nested tweens, intervals and callbacks, itself playable like a tween (forwards,
// backwards, looped). Nested tweens are driven by the sequence only and read their start values
// when the sequence first reaches them. Timed callbacks fire when the sequence passes them playing
// forwards. The timeline is fixed once the sequence starts or joins another sequence.
class SequenceCore final : public TweenCore {
public:
    SequenceCore();

    // Each returns false (and logs why) when the tween or the sequence cannot take part.
    bool Append(const std::shared_ptr<TweenCore>& tween);
    // At the start time of the element added last.
    bool Join(const std::shared_ptr<TweenCore>& tween);
    bool Insert(float time, const std::shared_ptr<TweenCore>& tween);
    bool AppendInterval(float seconds);
    bool AppendCallback(Callback callback);
    bool InsertCallback(float time, Callback callback);

protected:
    void Apply(float fromEased, float toEased, bool forward, CallbackQueue& q) override;
    void JumpToLoopStart(CallbackQueue& q) override;
    void JumpToLoopEnd(CallbackQueue& q) override;
    void OnKilled(CallbackQueue& q) override;

private:
    struct Child {
        float start;
        std::shared_ptr<TweenCore> tween;
    };
    struct TimedCallback {
        float time;
        Callback callback;
    };

    bool Editable() const;
    bool Accepts(const std::shared_ptr<TweenCore>& tween) const;
    void Add(float start, const std::shared_ptr<TweenCore>& tween);
    // Moves the timeline from `from` to `to` seconds: nested tweens in that stretch are placed in the
    // order of travel, and timed callbacks in it fire when `fireCallbacks`.
    void Traverse(float from, float to, bool forward, bool fireCallbacks, CallbackQueue& q);

    std::vector<Child> children_;            // by start time, then order of adding
    std::vector<TimedCallback> timedCalls_;  // by time, then order of adding
    float lastStart_ = 0.0f;
    // Callbacks at time 0 fire once per pass from the start.
    bool zeroFired_ = false;
};

}  // namespace engine::tween
