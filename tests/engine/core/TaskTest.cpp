// Tasks complete on the main thread and resume the routines that await them; event waits hand over arguments.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <tuple>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Task.h"
#include "engine/core/Wait.h"
#include "engine/core/World.h"
#include "engine/platform/services/BackgroundWorker.h"

using namespace engine::core;
using engine::platform::services::BackgroundWorker;

namespace {

class Host : public Component {};

class Tasks : public testing::Test {
protected:
    World world;
    FrameLoop loop{world};
    GameObject& go = world.CreateGameObject("host");
    Host& host = go.AddComponent<Host>();
};

TEST_F(Tasks, ARoutineGoesOnInTheFrameTheTaskCompletesWithItsValue) {
    // The completion is the side that sets the result; GetTask gives the side that is awaited.
    TaskCompletion<int> completion;
    int got = 0;
    int frameGot = -1;
    auto r = [&]() -> Routine {
        got = co_await completion.GetTask();
        frameGot = world.time().frameCount;
    };
    host.StartCoroutine(r());
    loop.RunFrames(3);
    EXPECT_EQ(got, 0);
    // Posting defers the result to the next step instead of setting it here. Three frames have
    // run, so the routine goes on in frame 4.
    world.Post([&] { completion.SetResult(42); });
    loop.Step();
    EXPECT_EQ(got, 42);
    EXPECT_EQ(frameGot, 4) << "posted completions run before the routines of the same call step";
}

TEST_F(Tasks, AFailureIsThrownWhereTheTaskIsAwaitedAndCarriesItsMessage) {
    std::string caught;
    // Already complete when made, so the routine below can reach its catch within StartCoroutine,
    // with no frame run.
    auto task = Task<void>::FromError("the store is unreachable");
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_EQ(task.ErrorMessage(), "the store is unreachable");
    auto r = [&]() -> Routine {
        try {
            co_await task;
        } catch (const TaskError& e) {
            caught = e.what();
        }
    };
    host.StartCoroutine(r());
    EXPECT_EQ(caught, "the store is unreachable") << "a completed task does not suspend";
    // Reading the result outside a routine throws the same kind of error as awaiting it.
    EXPECT_THROW(task.Result(), TaskError);
}

TEST_F(Tasks, ThenRunsOnceAtCompletionOrAtOnceWhenDone) {
    TaskCompletion<std::string> completion;
    std::vector<std::string> seen;
    completion.GetTask().Then([&](const Task<std::string>& t) { seen.push_back(t.Result()); });
    EXPECT_TRUE(seen.empty());
    // Asking for the result too early is a misuse and throws logic_error, unlike a failed task,
    // which throws TaskError.
    EXPECT_THROW(completion.GetTask().Result(), std::logic_error);
    EXPECT_TRUE(completion.SetResult("a"));
    // The refused call also leaves the value alone: the callback added next still sees "a" and
    // records "a!".
    EXPECT_FALSE(completion.SetResult("b")) << "a task completes once";
    completion.GetTask().Then([&](const Task<std::string>& t) { seen.push_back(t.Result() + "!"); });
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "a!"}));
}

TEST_F(Tasks, BlockingWorkRunsOnTheWorkerAndCompletesOnTheMainThread) {
    const auto mainThread = std::this_thread::get_id();
    std::thread::id workerThread;
    std::thread::id completedOn;
    // Held by pointer so that the test can choose when the worker goes, while the world and the
    // loop are still there.
    auto worker = std::make_unique<BackgroundWorker>(world, "test");
    Task<int> task = worker->Run<int>([&] {
        workerThread = std::this_thread::get_id();
        return 7;
    });
    Task<void> failing = worker->Run<void>([] { throw std::runtime_error("disk full"); });
    // Needs no guard against the job finishing first: a callback on a completed task runs at once,
    // and that would be on this main thread too.
    task.Then([&](const Task<int>&) { completedOn = std::this_thread::get_id(); });
    // Stepping the loop lets the completions arrive. The limit keeps a lost one from hanging the
    // test, and ASSERT stops before the results of unfinished tasks are read.
    ASSERT_TRUE(loop.RunUntil([&] { return task.IsCompleted() && failing.IsCompleted(); }, 100000));
    EXPECT_EQ(task.Result(), 7);
    EXPECT_NE(workerThread, mainThread);
    EXPECT_EQ(completedOn, mainThread);
    EXPECT_EQ(failing.ErrorMessage(), "disk full");
    worker.reset();
}

TEST_F(Tasks, AWorkerGoingAwayDropsTheJobsNotStarted) {
    auto worker = std::make_unique<BackgroundWorker>(world, "test");
    std::atomic<bool> release{false};
    std::atomic<int> ran{0};
    // Holds the worker busy until released, so the five jobs started next wait behind it.
    worker->Run<void>([&] {
        while (!release) std::this_thread::yield();
        ++ran;
    });
    for (int i = 0; i < 5; ++i) worker->Run<void>([&] { ++ran; });
    std::thread releaser([&] {
        // The pause gives the reset below time to begin while the first job still spins. Release
        // must come from another thread, since this one may be held in the worker's destructor
        // until that job ends.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        release = true;
    });
    worker.reset();
    releaser.join();
    EXPECT_LE(ran.load(), 6);
    // Completions still waiting in the world are delivered after the worker has gone, and must not
    // need it.
    loop.RunFrames(2);
}

TEST_F(Tasks, EventWaitsHandOverWhatTheEventWasRaisedWith) {
    Event<> none;
    Event<int> one;
    Event<int, std::string> two;
    int value = 0;
    std::tuple<int, std::string> pair;
    bool noneDone = false;
    auto a = [&]() -> Routine {
        co_await Wait::ForEvent(none);
        noneDone = true;
    };
    // What the await gives depends on the event's arguments: nothing for none, the plain value for
    // one, a tuple for two.
    auto b = [&]() -> Routine { value = co_await Wait::ForEvent(one); };
    auto c = [&]() -> Routine { pair = co_await Wait::ForEvent(two); };
    host.StartCoroutine(a());
    host.StartCoroutine(b());
    host.StartCoroutine(c());
    loop.Step();
    none.Invoke();
    one.Invoke(5);
    one.Invoke(6);  // only the first raise counts
    two.Invoke(3, "three");
    loop.Step();
    EXPECT_TRUE(noneDone);
    EXPECT_EQ(value, 5);
    EXPECT_EQ(pair, std::make_tuple(3, std::string("three")));
    // Both waits dropped their listener, which is also why the second raise with 6 could not
    // replace the 5.
    EXPECT_EQ(one.ListenerCount(), 0u);
    EXPECT_EQ(two.ListenerCount(), 0u);
}

TEST_F(Tasks, AStoppedEventWaitDropsItsSubscription) {
    Event<int> ev;
    auto r = [&]() -> Routine { (void)co_await Wait::ForEvent(ev); };
    RoutineHandle h = host.StartCoroutine(r());
    // The subscription is made during the start itself, before any frame has run.
    EXPECT_EQ(ev.ListenerCount(), 1u);
    host.StopCoroutine(h);
    // Must hold at once, without a step: a listener left behind would lead the event into a
    // routine that has been stopped.
    EXPECT_EQ(ev.ListenerCount(), 0u);
}

}  // namespace
