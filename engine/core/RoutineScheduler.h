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
    // Resumes, in start order, the routines started before the step began that are ready.
    void StepReady(bool endOfFrame);
    void Collect();
    Entry* Find(std::uint64_t id);
    std::unique_ptr<Entry> NewEntry();

    const Time& time_;
    // In start order, which is also id order: Find is a binary search.
    std::vector<std::unique_ptr<Entry>> entries_;
    // Finished entries kept for the next starts, and the list Collect reuses, so that steady frames
    // and routine starts allocate nothing here.
    std::vector<std::unique_ptr<Entry>> spareEntries_;
    std::vector<std::unique_ptr<Entry>> doomed_;
    std::uint64_t nextId_ = 1;
    // Above 0 while a routine runs or a step walks the list: entries are only removed at 0.
    int running_ = 0;
};

}  // namespace engine::core
