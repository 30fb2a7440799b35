#include "engine/tween/CallbackQueue.h"

#include "engine/tween/TweenCore.h"

namespace engine::tween {

void CallbackQueue::Push(const std::shared_ptr<TweenCore>& owner, const std::function<void()>& callback,
                         bool evenIfKilled) {
    if (!callback) return;
    entries_.push_back({owner, callback, evenIfKilled, false});
}

void CallbackQueue::PushAutoKill(const std::shared_ptr<TweenCore>& owner) {
    entries_.push_back({owner, nullptr, false, true});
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
