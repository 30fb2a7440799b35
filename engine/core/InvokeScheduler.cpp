#include "engine/core/InvokeScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Time.h"

namespace engine::core {

void InvokeScheduler::Schedule(const Component* owner, const std::string& name, std::function<void()> call,
                               float delay, float rate) {
    auto e = std::make_shared<Entry>();
    e->owner = owner;
    e->ownerLife = owner->lifeline();
    e->name = name;
    e->call = std::make_shared<std::function<void()>>(std::move(call));
    e->nextTime = time_.time + std::max(0.0f, delay);
    e->rate = rate;
    e->scheduledFrame = time_.frameCount;
    entries_.push_back(std::move(e));
}

void InvokeScheduler::Cancel(const Component* owner, const std::string& name) {
    for (auto& e : entries_)
        if (e->owner == owner && e->name == name) e->cancelled = true;
}

void InvokeScheduler::CancelAll(const Component* owner) {
    for (auto& e : entries_)
        if (e->owner == owner) e->cancelled = true;
}

bool InvokeScheduler::IsInvoking(const Component* owner, const std::string& name) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const std::shared_ptr<Entry>& e) {
        return !e->cancelled && e->owner == owner && e->name == name && !e->ownerLife.expired();
    });
}

void InvokeScheduler::Step() {
    // Calls may schedule or cancel others; work on a snapshot and sweep afterwards. The kept snapshot
    // list is swapped out for the step, so a step started from inside a call gets a list of its own.
    std::vector<std::shared_ptr<Entry>> snapshot;
    snapshot.swap(snapshot_);
    snapshot.assign(entries_.begin(), entries_.end());
    for (auto& e : snapshot) {
        if (e->cancelled) continue;
        if (e->ownerLife.expired()) {
            e->cancelled = true;
            continue;
        }
        if (e->scheduledFrame >= time_.frameCount || time_.time < e->nextTime) continue;
        if (e->rate < 0.0f) e->cancelled = true;
        else e->nextTime += e->rate;
        auto call = e->call;  // keeps the callable alive if it cancels itself
        (*call)();
    }
    snapshot.clear();
    if (snapshot_.capacity() < snapshot.capacity()) snapshot_.swap(snapshot);
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const std::shared_ptr<Entry>& e) { return e->cancelled; }),
                   entries_.end());
}

}  // namespace engine::core
