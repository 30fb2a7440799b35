#pragma once

#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Easing.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/ValueTween.h"

namespace engine::tween {

// A caller's handle to a tween or sequence. It never owns the tween: once the tween is killed (or
// completes with auto-kill on, the default) the handle reads as not active and every call on it does
// nothing. Setters return the handle so they chain:
//   Tweens::Move(tweens, t, target, 2).SetEase(Ease::Linear).OnComplete([] { ... });
// A tween nested in a sequence is driven by that sequence only: its play controls do nothing.
class Tween {
public:
    using Callback = TweenCore::Callback;

    Tween() = default;
    explicit Tween(const std::shared_ptr<TweenCore>& core) : core_(core) {}

    // Alive: neither killed nor completed and dropped.
    bool IsActive() const { return Live() != nullptr; }
    explicit operator bool() const { return IsActive(); }
    // Moving now (not paused, not finished, possibly still in its delay).
    bool IsPlaying() const;
    bool IsComplete() const;
    bool IsBackwards() const;
    // Seconds played, without the delay; within the current loop unless includeLoops.
    float Elapsed(bool includeLoops = true) const;
    // Length without the delay; infinite for endless loops when includeLoops.
    float Duration(bool includeLoops = true) const;
    int CompletedLoops() const;

    Tween& SetEase(Ease ease, float overshoot = Easing::DEFAULT_OVERSHOOT);
    Tween& SetDelay(float seconds);
    // -1 loops endlessly; 0 counts as 1.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // false keeps the tween alive after it completes, so it can be played again.
    Tween& SetAutoKill(bool autoKill = true);
    // true runs on real time: the tween goes on while the time scale is 0.
    Tween& SetUpdate(bool ignoreTimeScale);
    // The object animated: kill by target finds it, and the tween stops untouched once it is freed.
    Tween& SetTarget(engine::core::Object& target);
    template <typename T>
        requires std::is_base_of_v<engine::core::Object, T>
    Tween& SetTarget(T* target) {
        return target ? SetTarget(static_cast<engine::core::Object&>(*target)) : *this;
    }
    // Kill-by-target identity for things that are not scene objects; the caller keeps them alive.
    Tween& SetTargetKey(const void* key);
    // Runs from the given end value to the value the target has now (read by this call).
    Tween& From();
    // Runs from `startValue` instead of the value read when the tween starts.
    template <typename T>
    Tween& From(T startValue);

    Tween& OnStart(Callback callback);
    Tween& OnUpdate(Callback callback);
    Tween& OnComplete(Callback callback);
    Tween& OnRewind(Callback callback);
    Tween& OnKill(Callback callback);

    void Play();
    void Pause();
    void PlayForward();
    // Plays back towards the start; OnRewind fires on arriving there (at the next step when it is
    // there already).
    void PlayBackwards();
    void Restart(bool includeDelay = true);
    // To the start at once, paused; OnRewind fires when it had moved.
    void Rewind(bool includeDelay = true);
    // To the end at once: OnComplete fires, then the tween is killed unless auto-kill is off.
    void Complete();
    // Stops it where it is; OnComplete fires only with complete (after moving it to its end).
    void Kill(bool complete = false);

    bool operator==(const Tween& other) const { return Live() == other.Live() && Live() != nullptr; }

    // Engine side: the tween itself, while it is alive.
    std::shared_ptr<TweenCore> Live() const;

private:
    std::weak_ptr<TweenCore> core_;
};

template <typename T>
Tween& Tween::From(T startValue) {
    auto core = Live();
    if (!core) return *this;
    auto* value = dynamic_cast<ValueTween<T>*>(core.get());
    if (value == nullptr || core->started()) {
        engine::core::Log::Error("A start value needs a tween of a value of that type that has not started.");
        return *this;
    }
    value->SetStartValue(startValue);
    return *this;
}

}  // namespace engine::tween
