#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/SmallFunction.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Easing.h"
#include "engine/tween/LoopType.h"

namespace engine::tween {

class CallbackQueue;
class TweenManager;

// The clock and state of one tween or sequence. Owned by the manager (or by the sequence it is nested
// in) and watched weakly by every handle, so a handle never dangles. The position is kept as a loop
// index plus the time within that loop, so endless loops never lose precision. Every operation that
// moves the tween queues the callbacks it causes; the caller runs them once the move is complete.
class TweenCore : public std::enable_shared_from_this<TweenCore> {
public:
    // Callbacks keep small captures (a few handles and values) inside themselves.
    using Callback = engine::core::SmallFunction<void()>;

    explicit TweenCore(float duration);
    virtual ~TweenCore();
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    struct Callbacks {
        Callback onStart;     // first time it moves, after its delay
        Callback onUpdate;    // every time it moves
        Callback onComplete;  // reached its end playing forwards
        Callback onRewind;    // reached its start by Rewind or playing backwards
        Callback onKill;      // killed, for whatever reason
    };
    Callbacks callbacks;

    // Settings. Delay and loops are fixed once the tween has started or joined a sequence.
    float duration() const { return duration_; }
    float delay() const { return delay_; }
    int loops() const { return loops_; }
    LoopType loopType() const { return loopType_; }
    Ease ease() const { return ease_; }
    bool autoKill() const { return autoKill_; }
    bool ignoreTimeScale() const { return ignoreTimeScale_; }
    void SetEase(Ease ease, float overshoot);
    void SetDelay(float seconds);
    void SetLoops(int loops, LoopType type);
    void SetAutoKill(bool value) { autoKill_ = value; }
    void SetIgnoreTimeScale(bool value) { ignoreTimeScale_ = value; }

    // What the tween animates: kill-by-target finds it by this, and a tween whose target object has
    // been freed stops without touching it.
    void SetTarget(engine::core::Object& target);
    // Identity only, for targets that are not scene objects (the caller keeps them alive).
    void SetTargetKey(const void* key);
    const void* targetKey() const { return targetKey_; }
    bool TargetGone() const { return watchesTarget_ && !target_; }

    bool killed() const { return killed_; }
    bool nested() const { return nested_; }
    bool started() const { return started_; }
    bool playing() const { return playing_ && !killed_; }
    bool complete() const { return complete_; }
    bool backwards() const { return backwards_; }
    int completedLoops() const;
    // Time played, without the delay; within the current loop unless includeLoops.
    float Elapsed(bool includeLoops) const;
    // Length without the delay; infinite for endless loops when includeLoops.
    float FullDuration(bool includeLoops) const;

    // One manager step of `dt` seconds, in the direction it plays.
    void Advance(float dt, CallbackQueue& q);
    void Play();
    void Pause() { playing_ = false; }
    void PlayForward();
    void PlayBackwards();
    void Restart(bool includeDelay, CallbackQueue& q);
    void Rewind(bool includeDelay, CallbackQueue& q);
    void Complete(CallbackQueue& q);
    void Kill(CallbackQueue& q);

    // Nesting: a nested tween is driven by its sequence only.
    void MarkNested();
    // Delay plus all loops: the time it takes in its sequence.
    float NestedSpan() const;
    // Puts a nested tween at `time` of its span (delay included), moving `forward` or back.
    void DriveFromParent(float time, bool forward, CallbackQueue& q);

    // Turns a value tween around so it runs from its end value to the value its target has now.
    virtual bool SwapToFrom() { return false; }

protected:
    // Reads start values; runs once, when the tween first moves.
    virtual void Startup() {}
    // Shows the tween between eased progress `from` and `to` within one loop (loop-local, 0..1).
    virtual void Apply(float fromEased, float toEased, bool forward, CallbackQueue& q) = 0;
    // Restart loops of sequences: the jump from one loop's end to the next one's start, and back.
    virtual void JumpToLoopStart(CallbackQueue&) {}
    virtual void JumpToLoopEnd(CallbackQueue&) {}
    virtual void OnKilled(CallbackQueue&) {}
    void SetDuration(float seconds) { duration_ = seconds; }

private:
    // Position units per loop: the duration, or 1 for an instant tween (0 = start, 1 = end).
    float Span() const { return duration_ > 0.0f ? duration_ : 1.0f; }
    int LoopCount() const { return loops_ < 0 ? -1 : loops_; }
    int LastLoop() const { return loops_ < 0 ? loop_ : loops_ - 1; }
    bool AtStart() const { return loop_ == 0 && local_ <= 0.0f; }
    void EnsureStarted(CallbackQueue& q);
    void StepBackwards(float dt, CallbackQueue& q);
    void Segment(int loop, float from, float to, CallbackQueue& q);
    void MoveTo(int loop, float local, CallbackQueue& q);

    float duration_ = 0.0f;
    float delay_ = 0.0f;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_ = DEFAULT_EASE;
    float overshoot_ = Easing::DEFAULT_OVERSHOOT;
    bool autoKill_ = true;
    bool ignoreTimeScale_ = false;

    const void* targetKey_ = nullptr;
    engine::core::Ref<engine::core::Object> target_;
    bool watchesTarget_ = false;
    // The manager that took it in, which finds it by its target; its place in the order they joined.
    TweenManager* manager_ = nullptr;
    std::uint64_t serial_ = 0;
    friend class TweenManager;

    float delayElapsed_ = 0.0f;
    int loop_ = 0;
    float local_ = 0.0f;
    bool started_ = false;
    bool playing_ = true;
    bool backwards_ = false;
    bool complete_ = false;
    bool killed_ = false;
    bool nested_ = false;
};

}  // namespace engine::tween
