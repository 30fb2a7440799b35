/*
 * Builds the waits a routine can await and binds them to the clock when it suspends. The factories
 * store relative durations; await_suspend makes them absolute and puts the wait into the routine's
 * promise, so time counts from the await, not from the factory call.
 */
#include "engine/core/Wait.h"

#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

namespace engine::core {

void Wait::Awaiter::await_suspend(Routine::Handle h) {
    RoutineScheduler* scheduler = h.promise().scheduler;
    RoutineWait w = wait;
    // A wait marked -1, as EndOfFrame does, stays without a starting frame.
    if (w.sinceFrame != -1) w.sinceFrame = scheduler->time().frameCount;
    // Awaiting Seconds(0.5) at time 12 resumes at 12.5.
    if (w.kind == RoutineWait::Kind::ScaledSeconds) w.resumeAt += scheduler->time().time;
    if (w.kind == RoutineWait::Kind::RealSeconds) w.resumeAt += scheduler->time().unscaledTime;
    h.promise().wait = std::move(w);
}

Wait::Awaiter Wait::Seconds(float seconds) {
    Awaiter a;
    a.wait.kind = RoutineWait::Kind::ScaledSeconds;
    a.wait.resumeAt = seconds;
    return a;
}

Wait::Awaiter Wait::RealSeconds(float seconds) {
    Awaiter a;
    a.wait.kind = RoutineWait::Kind::RealSeconds;
    a.wait.resumeAt = seconds;
    return a;
}

Wait::Awaiter Wait::NextFrame() {
    Awaiter a;
    a.wait.kind = RoutineWait::Kind::NextFrame;
    return a;
}

Wait::Awaiter Wait::EndOfFrame() {
    Awaiter a;
    a.wait.kind = RoutineWait::Kind::EndOfFrame;
    a.wait.sinceFrame = -1;
    return a;
}

Wait::Awaiter Wait::Until(std::function<bool()> predicate) {
    Awaiter a;
    a.wait.kind = RoutineWait::Kind::Until;
    a.wait.until = std::move(predicate);
    return a;
}

}  // namespace engine::core
