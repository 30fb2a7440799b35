#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Lifeline.h"

namespace engine::core {

class Component;
struct Time;

// Delayed and repeating calls by name, on scaled time. A call scheduled during a frame first runs in
// the call step of a later frame. A call of a destroyed owner is dropped; deactivating the owner's
// object does not stop its calls (cancel them explicitly): a shield keeps regenerating while its bar is
// hidden, and a pooled effect cancels its own ticks when it is returned.
class InvokeScheduler {
public:
    explicit InvokeScheduler(const Time& time) : time_(time) {}

    // rate < 0: once; rate >= 0: repeating (0 repeats every frame).
    void Schedule(const Component* owner, const std::string& name, std::function<void()> call, float delay,
                  float rate);
    void Cancel(const Component* owner, const std::string& name);
    void CancelAll(const Component* owner);
    bool IsInvoking(const Component* owner, const std::string& name) const;
    void Step();
    void Clear() { entries_.clear(); }

private:
    struct Entry {
        const Component* owner;
        std::weak_ptr<Lifeline> ownerLife;
        std::string name;
        std::shared_ptr<std::function<void()>> call;
        float nextTime;
        float rate;
        int scheduledFrame;
        bool cancelled = false;
    };
    const Time& time_;
    std::vector<std::shared_ptr<Entry>> entries_;
    // The snapshot a step works on, kept between steps so that a steady frame allocates nothing.
    std::vector<std::shared_ptr<Entry>> snapshot_;
};

}  // namespace engine::core
