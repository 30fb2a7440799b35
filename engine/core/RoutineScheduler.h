#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Lifeline.h"
#include "engine/core/Routine.h"

namespace engine::core {

class Component;
struct Time;

// Runs the routines of one world. Routine frames are destroyed only at safe points, never while
// one of them is running, so a routine may stop itself or others.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : time_(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Component* owner, Routine routine);
    // Starts a child routine for a parent that awaits it; returns false when it finished at once.
    void StartChild(Routine::Handle child, Routine::Handle parent);
    void Stop(RoutineHandle handle);
    void StopAllFor(const Component* owner);
    bool IsRunning(RoutineHandle handle) const;
    std::size_t RunningCount() const;

    // The call step: every routine whose wait is over goes on.
    void Step();
    // The end-of-frame step: routines waiting for the end of the frame go on.
    void StepEndOfFrame();
    // Destroys every routine (world teardown).
    void Clear();

    const Time& time() const { return time_; }

private:
    struct Entry {
        std::uint64_t id = 0;
        Routine::Handle handle;
        std::weak_ptr<Lifeline> owner;
        const Component* ownerPtr = nullptr;
        std::uint64_t parentId = 0;  // a child is stopped with its parent
        bool stopped = false;
    };

    void Resume(Entry& entry);
    bool Ready(const Entry& entry, bool endOfFrame) const;
    void Collect();
    Entry* Find(std::uint64_t id);

    const Time& time_;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::uint64_t nextId_ = 1;
    int running_ = 0;
};

}  // namespace engine::core
