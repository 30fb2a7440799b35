#pragma once

#include <memory>
#include <vector>

#include "engine/core/SmallFunction.h"

namespace engine::tween {

class TweenCore;

// Callbacks that a tween's move produced, run only once the move is over. A callback may then kill,
// restart or complete any tween (its own included) or start new ones without meeting a tween that is
// half way through changing its state.
class CallbackQueue {
public:
    CallbackQueue() = default;
    CallbackQueue(const CallbackQueue&) = delete;
    CallbackQueue& operator=(const CallbackQueue&) = delete;

    // Queues `callback` of `owner`; it is skipped when the owner has been killed by the time it would
    // run, unless `evenIfKilled` (kill notifications).
    void Push(TweenCore& owner, const engine::core::SmallFunction<void()>& callback, bool evenIfKilled = false);
    // Queues the kill that ends a completed tween, checked again when it is reached: a completion
    // callback that restarted the tween keeps it alive.
    void PushAutoKill(TweenCore& owner);
    // Runs everything queued, in order, including what is queued while running.
    void Run();

private:
    struct Entry {
        std::shared_ptr<TweenCore> owner;
        engine::core::SmallFunction<void()> callback;
        bool evenIfKilled = false;
        bool autoKill = false;
    };
    std::vector<Entry> entries_;
};

}  // namespace engine::tween
