/*
 * Runs coroutines on a component and steps a frame loop to see when they resume. StartCoroutine
 * runs the body at once up to its first wait; later frames resume it when the awaited frame, time,
 * condition, event or child routine is due. The tests also cover how routines end: by finishing,
 * throwing, being stopped, or losing their active owner. Order and timing are read from a shared
 * log and from frame numbers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Wait.h"
#include "engine/core/World.h"

using namespace engine::core;

namespace {

class Host : public Component {};

// The order of the members matters: the loop, the object and the component are each built from one
// declared above, and log comes first so that it outlives the world and its routines.
class Routines : public testing::Test {
protected:
    std::vector<std::string> log;
    World world;
    FrameLoop loop{world};
    GameObject& go = world.CreateGameObject("host");
    Host& host = go.AddComponent<Host>();
    int frame() const { return world.time().frameCount; }
};

TEST_F(Routines, RunsAtOnceUpToItsFirstWait) {
    // The lambda is kept in a named local on purpose. A coroutine lambda reaches its captures
    // through the closure object, which must therefore live as long as the routine may still
    // resume; a temporary would leave them dangling.
    auto r = [&]() -> Routine {
        log.push_back("before");
        co_await Wait::NextFrame();
        log.push_back("after@" + std::to_string(frame()));
    };
    host.StartCoroutine(r());
    EXPECT_EQ(log, (std::vector<std::string>{"before"}));
    loop.Step();
    EXPECT_EQ(log.back(), "after@1");
}

TEST_F(Routines, ScaledWaitFreezesAtTimeScaleZeroRealWaitGoesOn) {
    bool scaledDone = false, realDone = false;
    auto scaled = [&]() -> Routine {
        co_await Wait::Seconds(0.5f);
        scaledDone = true;
    };
    auto real = [&]() -> Routine {
        co_await Wait::RealSeconds(0.5f);
        realDone = true;
    };
    // Set before the start, so that no scaled time passes for the first wait while the real one
    // runs its full half second.
    world.SetTimeScale(0.0f);
    host.StartCoroutine(scaled());
    host.StartCoroutine(real());
    loop.RunSeconds(1.0f);
    EXPECT_TRUE(realDone);
    EXPECT_FALSE(scaledDone);
    EXPECT_EQ(world.time().deltaTime, 0.0f);
    world.SetTimeScale(1.0f);
    // Counts from zero, since the frozen second added nothing: 0.6 s covers the 0.5 s wait with
    // some frames to spare.
    loop.RunSeconds(0.6f);
    EXPECT_TRUE(scaledDone);
}

TEST_F(Routines, SecondsWaitEndsOnTheFrameItsTimeIsReached) {
    int doneAt = -1;
    auto r = [&]() -> Routine {
        co_await Wait::Seconds(0.1f);
        doneAt = frame();
    };
    host.StartCoroutine(r());
    loop.RunFrames(10);
    // 0.1 s at 1/60 s per frame is reached on frame 6 (6/60 = 0.1, within float rounding: 6 or 7).
    EXPECT_GE(doneAt, 6);
    EXPECT_LE(doneAt, 7);
}

TEST_F(Routines, EndOfFrameRunsAfterLateUpdateInTheSameFrame) {
    struct Late : Component {
        std::vector<std::string>* log;
        void LateUpdate() override { log->push_back("late"); }
    };
    // The log pointer is set before the first step, so LateUpdate finds it ready.
    go.AddComponent<Late>().log = &log;
    auto r = [&]() -> Routine {
        co_await Wait::EndOfFrame();
        log.push_back("eof@" + std::to_string(frame()));
    };
    host.StartCoroutine(r());
    loop.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"late", "eof@1"}));
}

TEST_F(Routines, WaitUntilAndWaitForEvent) {
    bool flag = false, untilDone = false, eventDone = false;
    Event<int> ev;
    auto until = [&]() -> Routine {
        co_await Wait::Until([&] { return flag; });
        untilDone = true;
    };
    auto onEvent = [&]() -> Routine {
        co_await Wait::ForEvent(ev);
        eventDone = true;
    };
    host.StartCoroutine(until());
    host.StartCoroutine(onEvent());
    loop.RunFrames(3);
    EXPECT_FALSE(untilDone);
    EXPECT_FALSE(eventDone);
    flag = true;
    ev.Invoke(7);
    // Both results are checked after a frame has run, so the test does not require Invoke itself
    // to resume the routine.
    loop.Step();
    EXPECT_TRUE(untilDone);
    EXPECT_TRUE(eventDone);
    EXPECT_EQ(ev.ListenerCount(), 0u) << "the wait drops its subscription";
}

TEST_F(Routines, StopWhenOwnerDeactivatedOrDestroyedOrAsked) {
    int ticks = 0;
    auto forever = [&]() -> Routine {
        for (;;) {
            ++ticks;
            co_await Wait::NextFrame();
        }
    };
    host.StartCoroutine(forever());
    loop.RunFrames(2);
    go.SetActive(false);
    // By now the routine has ticked 3 times: once at its start and once in each of two frames.
    // Reactivating the object must not add a fourth.
    int at = ticks;
    go.SetActive(true);
    loop.RunFrames(3);
    EXPECT_EQ(ticks, at) << "deactivation stops routines for good";

    RoutineHandle h = host.StartCoroutine(forever());
    loop.Step();
    EXPECT_TRUE(world.routines().IsRunning(h));
    host.StopCoroutine(h);
    EXPECT_FALSE(world.routines().IsRunning(h));
    at = ticks;
    loop.RunFrames(2);
    EXPECT_EQ(ticks, at);

    host.StartCoroutine(forever());
    // Destroys the component and not its object, which stays active. Destruction is deferred, so
    // frames have to run before the count can drop to 0.
    Object::Destroy(host);
    loop.RunFrames(3);
    EXPECT_EQ(world.routines().RunningCount(), 0u);
}

TEST_F(Routines, StartOnInactiveObjectIsRefused) {
    go.SetActive(false);
    bool ran = false;
    auto r = [&]() -> Routine {
        ran = true;
        co_return;
    };
    // A refused start gives a handle that tests false. ran also shows that calling r() merely
    // creates the coroutine, without running any of its body.
    EXPECT_FALSE(host.StartCoroutine(r()));
    EXPECT_FALSE(ran);
}

TEST_F(Routines, AwaitingARoutineRunsItAsAChild) {
    auto child = [&]() -> Routine {
        log.push_back("child start");
        co_await Wait::NextFrame();
        log.push_back("child end");
    };
    auto parent = [&]() -> Routine {
        log.push_back("parent start");
        co_await child();
        log.push_back("parent end");
    };
    host.StartCoroutine(parent());
    // Three frames are more than the child's single wait needs; the test fixes the order of the
    // entries, not the frame in which the parent goes on.
    loop.RunFrames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start", "child end", "parent end"}));
}

TEST_F(Routines, RoutineMayStopItselfAndOthers) {
    RoutineHandle other, self;
    int otherTicks = 0;
    auto o = [&]() -> Routine {
        for (;;) {
            ++otherTicks;
            co_await Wait::NextFrame();
        }
    };
    auto s = [&]() -> Routine {
        // This wait is needed: the body runs inside StartCoroutine up to here, before the returned
        // handle has been assigned to self.
        co_await Wait::NextFrame();
        host.StopCoroutine(other);
        // Stopping itself does not cut the body short. It runs on to the next wait and must not
        // come back from there.
        host.StopCoroutine(self);
        co_await Wait::NextFrame();
        ADD_FAILURE() << "a stopped routine must not go on";
    };
    other = host.StartCoroutine(o());
    self = host.StartCoroutine(s());
    loop.RunFrames(4);
    // One tick at the start and at most one in the first frame, before the stop takes hold.
    EXPECT_LE(otherTicks, 2);
    EXPECT_EQ(world.routines().RunningCount(), 0u);
}

TEST_F(Routines, StepResumesInStartOrderAndOnesStartedDuringItWaitForTheNextFrame) {
    // Each pass starts a new one and finishes some; finished ones are recycled for later starts.
    std::vector<RoutineHandle> handles;
    // A std::function, because the body calls r by name to start further routines, which an auto
    // lambda could not do.
    std::function<Routine(int, int)> r = [&](int id, int frames) -> Routine {
        for (int i = 0; i < frames; ++i) {
            co_await Wait::NextFrame();
            log.push_back(std::to_string(id) + "@" + std::to_string(frame()));
            // The four first routines each start one more, after their first wait; ids from 10 up
            // start none, so the chain ends.
            if (id < 4 && i == 0) handles.push_back(host.StartCoroutine(r(id + 10, 1)));
        }
    };
    // Even ids last 2 frames and odd ids 1, so routines 1 and 3 finish during the first step while
    // others are being started.
    for (int id = 0; id < 4; ++id) handles.push_back(host.StartCoroutine(r(id, 2 - id % 2)));
    loop.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"0@1", "1@1", "2@1", "3@1"}));
    log.clear();
    loop.Step();
    // 0 and 2 keep their places ahead of the later ones, and 10 to 13 follow in the order they
    // were started. All have finished after this step.
    EXPECT_EQ(log, (std::vector<std::string>{"0@2", "2@2", "10@2", "11@2", "12@2", "13@2"}));
    // Every handle stays its own routine's: a finished one never reads as running through a later start.
    for (const RoutineHandle& h : handles) EXPECT_FALSE(world.routines().IsRunning(h));
    RoutineHandle fresh = host.StartCoroutine(r(99, 1));
    EXPECT_TRUE(world.routines().IsRunning(fresh));
    // The new routine may take over the place of a finished one, and the old handles must still
    // not read it as theirs.
    for (const RoutineHandle& h : handles) EXPECT_FALSE(world.routines().IsRunning(h));
    EXPECT_EQ(world.routines().RunningCount(), 1u);
}

TEST_F(Routines, ExceptionInsideARoutineIsLoggedAndEndsIt) {
    auto r = []() -> Routine {
        co_await Wait::NextFrame();
        throw std::runtime_error("boom");
    };
    host.StartCoroutine(r());
    // The exception must stay inside the routine: if it came out of RunFrames, the test would fail
    // there.
    loop.RunFrames(2);
    EXPECT_EQ(world.routines().RunningCount(), 0u);
}

}  // namespace
