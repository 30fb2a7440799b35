/*
 * Drives coroutines by polling. Start and StartChild wrap a coroutine in an entry and resume it at
 * once; it records its next wait in its promise and suspends. Step and StepEndOfFrame then test
 * those waits with Ready and resume the entries that pass. Stopping only marks an entry, and
 * finishing only leaves its coroutine done; Collect later destroys such frames and keeps the
 * entries for reuse, but only while running_ is 0, so a frame is not pulled from under a step in
 * progress.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine::core {

// Logging without rethrowing lets the coroutine go on to its final suspend, which sets the done
// flag. A parent awaiting a failed child therefore continues as if the child had finished
// normally.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("Routine stopped by an exception: {}", e.what());
    } catch (...) {
        Log::Error("Routine stopped by an unknown exception");
    }
}

// An empty routine has nothing to run, so the parent carries on without suspending.
bool Routine::ChildAwaiter::await_ready() { return !child.valid(); }

// The parent's wait is filled in before StartChild, because the child runs inside that call and
// may already be done when it returns. A sinceFrame of -1 switches off the frame check in Ready.
// The parent has the lower id and is polled first, so a child that ends during a step wakes it at
// the next Step.
void Routine::ChildAwaiter::await_suspend(Handle parent) {
    Handle h = child.Release();
    done = h.promise().done;
    RoutineScheduler* scheduler = parent.promise().scheduler;
    parent.promise().wait.kind = RoutineWait::Kind::Until;
    parent.promise().wait.sinceFrame = -1;
    // The predicate holds its own share of the flag: the child's promise may be destroyed before
    // the parent polls again.
    std::shared_ptr<bool> d = done;
    parent.promise().wait.until = [d] { return *d; };
    scheduler->StartChild(h, parent);
}

Routine::ChildAwaiter Routine::operator co_await() && { return ChildAwaiter{std::move(*this), nullptr}; }

RoutineScheduler::~RoutineScheduler() { Clear(); }

// A spare entry is blanked before reuse, since it still carries the last routine's stopped flag
// and parentId.
std::unique_ptr<RoutineScheduler::Entry> RoutineScheduler::NewEntry() {
    if (spareEntries_.empty()) return std::make_unique<Entry>();
    std::unique_ptr<Entry> entry = std::move(spareEntries_.back());
    spareEntries_.pop_back();
    *entry = Entry{};
    return entry;
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    if (!routine.valid()) return {};
    std::unique_ptr<Entry> entry = NewEntry();
    entry->id = nextId_++;
    entry->handle = routine.Release();
    entry->handle.promise().scheduler = this;
    // Without an owner, a routine lasts until it finishes, is stopped by handle or is cleared.
    if (owner != nullptr) {
        entry->owner = owner->lifeline();
        entry->ownerPtr = owner;
    }
    // The reference stays good if the routine starts others and the list grows, since entries live
    // on the heap. The id is copied out before Collect, which may recycle the entry if the routine
    // has already finished.
    Entry& e = *entry;
    entries_.push_back(std::move(entry));
    RoutineHandle handle{e.id};
    Resume(e);  // runs at once up to its first wait
    Collect();
    return handle;
}

void RoutineScheduler::StartChild(Routine::Handle child, Routine::Handle parent) {
    Entry* parentEntry = nullptr;
    for (auto& e : entries_)
        if (e->handle == parent) parentEntry = e.get();
    std::unique_ptr<Entry> entry = NewEntry();
    entry->id = nextId_++;
    entry->handle = child;
    child.promise().scheduler = this;
    // Taking over the parent's owner lets StopAllFor reach children without following parent
    // links.
    if (parentEntry != nullptr) {
        entry->owner = parentEntry->owner;
        entry->ownerPtr = parentEntry->ownerPtr;
        entry->parentId = parentEntry->id;
    }
    Entry& e = *entry;
    entries_.push_back(std::move(entry));
    Resume(e);
}

// Relies on ids growing with each append and on Collect keeping the order. Id 0 matches nothing
// because ids start at 1.
RoutineScheduler::Entry* RoutineScheduler::Find(std::uint64_t id) {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                               [](const std::unique_ptr<Entry>& e, std::uint64_t v) { return e->id < v; });
    return it != entries_.end() && (*it)->id == id ? it->get() : nullptr;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    Entry* e = Find(handle.id);
    // A handle of 0, or one whose routine has been collected, changes nothing.
    if (e == nullptr) return;
    e->stopped = true;
    // Children go with their parent.
    for (auto& c : entries_)
        if (c->parentId == handle.id && !c->stopped) Stop(RoutineHandle{c->id});
    Collect();
}

void RoutineScheduler::StopAllFor(const Component* owner) {
    for (auto& e : entries_)
        if (e->ownerPtr == owner) e->stopped = true;
    Collect();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    const Entry* e = const_cast<RoutineScheduler*>(this)->Find(handle.id);
    return e != nullptr && !e->stopped && !e->handle.done();
}

std::size_t RoutineScheduler::RunningCount() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return !e->stopped && !e->handle.done(); }));
}

bool RoutineScheduler::Ready(const Entry& e, bool endOfFrame) const {
    const RoutineWait& w = e.handle.promise().wait;
    // Answered before the frame check, so an end-of-frame wait can finish in the frame that set
    // it.
    if (endOfFrame) return w.kind == RoutineWait::Kind::EndOfFrame;
    // A wait set in frame 7 is held while frameCount is 7 and first considered at 8; -1 means no
    // hold.
    if (w.sinceFrame != -1 && w.sinceFrame >= time_.frameCount) return false;
    switch (w.kind) {
        case RoutineWait::Kind::None: return true;
        case RoutineWait::Kind::ScaledSeconds: return time_.time >= w.resumeAt;
        case RoutineWait::Kind::RealSeconds: return time_.unscaledTime >= w.resumeAt;
        case RoutineWait::Kind::NextFrame: return true;
        case RoutineWait::Kind::EndOfFrame: return false;
        case RoutineWait::Kind::Until: return !w.until || w.until();
    }
    return false;
}

void RoutineScheduler::Resume(Entry& e) {
    if (e.stopped || e.handle.done()) return;
    if (e.ownerPtr != nullptr && e.owner.expired()) {
        e.stopped = true;
        return;
    }
    // Cleared before resuming so the old condition cannot linger; the coroutine writes its next
    // wait during the resume.
    e.handle.promise().wait = RoutineWait{};
    ++running_;
    e.handle.resume();
    --running_;
}

void RoutineScheduler::StepReady(bool endOfFrame) {
    // Routines started during this step come after `count`; they already ran up to their wait. Nothing
    // is removed while the step walks the list (running_ holds Collect off), so indices stay put.
    const std::size_t count = entries_.size();
    ++running_;
    // Clear (world teardown) empties the list whatever runs: stop there.
    for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (e.stopped || e.handle.done()) continue;
        // Tested before Ready so that an Until predicate is not called for an expired owner. The
        // end-of-frame pass calls no predicates and leaves this test to Resume.
        if (!endOfFrame && e.ownerPtr != nullptr && e.owner.expired()) {
            e.stopped = true;
            continue;
        }
        if (Ready(e, endOfFrame)) Resume(e);
    }
    if (running_ > 0) --running_;
    Collect();
}

void RoutineScheduler::Step() { StepReady(false); }

void RoutineScheduler::StepEndOfFrame() { StepReady(true); }

void RoutineScheduler::Collect() {
    if (running_ > 0) return;
    // A finished child wakes nobody by itself: its parent polls the shared done flag.
    auto dead = [](const std::unique_ptr<Entry>& e) { return e->stopped || e->handle.done(); };
    if (std::none_of(entries_.begin(), entries_.end(), dead)) return;
    // Taken out of the list before any frame is destroyed: a frame's destructors may start or stop
    // routines. The reused list is swapped out, so such a nested Collect works on a list of its own.
    std::vector<std::unique_ptr<Entry>> doomed;
    doomed.swap(doomed_);
    for (auto& e : entries_)
        if (dead(e)) doomed.push_back(std::move(e));
    // Moved-out entries are null by now; remove keeps the rest in id order, as Find needs.
    entries_.erase(std::remove(entries_.begin(), entries_.end(), nullptr), entries_.end());
    for (auto& e : doomed) {
        e->handle.destroy();
        e->handle = {};
        e->owner.reset();
        // Offered for reuse only after its frame is gone, because a destructor in that frame may
        // start a routine and take a spare.
        spareEntries_.push_back(std::move(e));
    }
    doomed.clear();
    // Keeps the larger buffer, as a nested Collect may have left one of its own in doomed_.
    if (doomed_.capacity() < doomed.capacity()) doomed_.swap(doomed);
}

void RoutineScheduler::Clear() {
    for (auto& e : entries_) e->stopped = true;
    running_ = 0;
    Collect();
}

}  // namespace engine::core
