#include "engine/tween/CallbackQueue.h"

#include "engine/tween/TweenCore.h"

namespace engine::tween {

void CallbackQueue::Push(TweenCore& owner, const engine::core::SmallFunction<void()>& callback, bool evenIfKilled) {
    if (!callback) return;
    // The entry holds the tween, so it outlives a kill run by an earlier entry.
    entries_.push_back({owner.shared_from_this(), callback, evenIfKilled, false});
}

void CallbackQueue::PushAutoKill(TweenCore& owner) {
    entries_.push_back({owner.shared_from_this(), nullptr, false, true});
}

void CallbackQueue::Run() {
    // Index loop: running an entry may queue more.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry e = std::move(entries_[i]);
        if (e.autoKill) {
            if (!e.owner->killed() && e.owner->complete() && e.owner->autoKill()) e.owner->Kill(*this);
            continue;
        }
        if (e.owner->killed() && !e.evenIfKilled) continue;
        e.callback();
    }
    entries_.clear();
}

}  // namespace engine::tween
