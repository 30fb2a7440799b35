/*
 * Checks the event type through what its listeners record: a test subscribes lambdas, invokes the
 * event and compares a counter or a list of calls. Subscribe hands out a token that Unsubscribe
 * takes back, while a Subscriptions object keeps a group of listeners for an owner and drops them
 * together with Clear. The harder cases change the event while it is being invoked, or copy, move
 * or destroy it, and check which listeners still run and which tokens still work.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using engine::core::Event;
using engine::core::Subscriptions;
using engine::core::SubscriptionToken;

TEST(Event, CallsListenersInSubscriptionOrderWithArguments) {
    Event<int, std::string> event;
    std::vector<std::string> calls;
    event.Subscribe([&](int n, std::string s) { calls.push_back("a" + std::to_string(n) + s); });
    // Both listeners take the string by value, so an Invoke that moved its argument into the first
    // one would spoil the "b3x" expected from the second.
    event.Subscribe([&](int n, std::string s) { calls.push_back("b" + std::to_string(n) + s); });
    event.Invoke(3, "x");
    EXPECT_EQ(calls, (std::vector<std::string>{"a3x", "b3x"}));
}

TEST(Event, UnsubscribeByTokenRemovesOnlyThatListener) {
    Event<> event;
    int a = 0, b = 0;
    SubscriptionToken ta = event.Subscribe([&] { ++a; });
    event.Subscribe([&] { ++b; });
    EXPECT_TRUE(event.Unsubscribe(ta));
    // A token works once: the second try finds nothing to remove and reports false.
    EXPECT_FALSE(event.Unsubscribe(ta));
    event.Invoke();
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
}

TEST(Event, InvocationRunsOnASnapshot) {
    Event<> event;
    std::vector<std::string> calls;
    // The tokens are declared ahead of the lambdas and captured by reference, because their values
    // are known only after Subscribe returns.
    SubscriptionToken self = 0, other = 0;
    self = event.Subscribe([&] {
        calls.push_back("self");
        event.Unsubscribe(self);   // removes itself mid-call
        event.Unsubscribe(other);  // removed, but still in this call's snapshot
        event.Subscribe([&] { calls.push_back("late"); });
    });
    other = event.Subscribe([&] { calls.push_back("other"); });
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "other"}));
    calls.clear();
    event.Invoke();
    // "self" ran once, so "late" was added once; the two listeners removed during the first call
    // are gone from this one.
    EXPECT_EQ(calls, (std::vector<std::string>{"late"}));
}

TEST(Event, SubscriptionsOutlivingTheEventAreSafe) {
    // Declared outside the block so that it outlives the event, which dies at the closing brace
    // with a subscription still recorded here.
    Subscriptions subs;
    int calls = 0;
    {
        auto event = std::make_unique<Event<>>();
        subs.Add(*event, [&] { ++calls; });
        event->Invoke();
    }
    subs.Clear();  // the event is gone: nothing to touch
    EXPECT_EQ(calls, 1);
}

TEST(Event, SubscriptionsClearDropsExactlyItsOwn) {
    Event<int> event;
    int mine = 0, theirs = 0;
    event.Subscribe([&](int) { ++theirs; });
    Subscriptions subs;
    subs.Add(event, [&](int) { ++mine; });
    subs.Clear();
    event.Invoke(1);
    EXPECT_EQ(mine, 0);
    EXPECT_EQ(theirs, 1);
    // The count shows that the listener was taken out, not just silenced.
    EXPECT_EQ(event.ListenerCount(), 1u);
}

TEST(Event, CopiesDoNotShareListeners) {
    Event<> a;
    int calls = 0;
    a.Subscribe([&] { ++calls; });
    // The copy starts without listeners, so invoking it leaves the counter at 0. The original is
    // emptied afterwards, so its own Invoke adds nothing either.
    Event<> b = a;
    b.Invoke();
    EXPECT_EQ(calls, 0);
    a.RemoveAllListeners();
    a.Invoke();
    EXPECT_EQ(calls, 0);
}

// A moved-from event is empty but works; the listeners, their tokens and their unsubscribers went with it.
struct MoveCase {
    // Becomes the last part of the test's name, so it has to be unique among the cases and made of
    // characters gtest accepts.
    const char* name;
    // Moves the given event's listeners into the returned one. The argument stays with the caller,
    // who goes on using it after the move.
    std::function<Event<int>(Event<int>&)> move;
};

class MovedFromEvent : public testing::TestWithParam<MoveCase> {};

TEST_P(MovedFromEvent, StaysUsableAndOldTokensCannotReachNewListeners) {
    Event<int> source;
    std::vector<std::string> calls;
    // One listener is held by a bare token and one by an owner, so both ways of unsubscribing are
    // tried across the move.
    SubscriptionToken kept = source.Subscribe([&](int n) { calls.push_back("kept" + std::to_string(n)); });
    Subscriptions owner;
    owner.Add(source, [&](int n) { calls.push_back("owned" + std::to_string(n)); });

    Event<int> target = GetParam().move(source);
    source.Invoke(1);
    EXPECT_TRUE(calls.empty()) << "the moved-from event has no listeners";
    EXPECT_FALSE(source.HasListeners());
    SubscriptionToken fresh = source.Subscribe([&](int n) { calls.push_back("fresh" + std::to_string(n)); });
    // If the emptied event began numbering again, the new token could equal the old one, and
    // Unsubscribe(kept) would remove the wrong listener.
    EXPECT_NE(fresh, kept);
    EXPECT_FALSE(source.Unsubscribe(kept)) << "a token handed out before the move belongs to the target";
    source.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"fresh2"}));

    calls.clear();
    target.Invoke(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"kept3", "owned3"}));
    // The owner subscribed through source, yet Clear has to reach target, where the listener now
    // lives. With kept removed as well, target is empty while source still has its fresh listener.
    owner.Clear();
    EXPECT_TRUE(target.Unsubscribe(kept));
    EXPECT_FALSE(target.HasListeners()) << "the owner's unsubscriber followed its listener";
    EXPECT_EQ(source.ListenerCount(), 1u);
    source.RemoveAllListeners();
    EXPECT_FALSE(source.HasListeners());
}

INSTANTIATE_TEST_SUITE_P(Moves, MovedFromEvent,
                         testing::Values(MoveCase{"Construct", [](Event<int>& e) { return Event<int>(std::move(e)); }},
                                         MoveCase{"Assign",
                                                  [](Event<int>& e) {
                                                      Event<int> t;
                                                      // Gives the target a listener of its own, which the
                                                      // assignment has to drop; if it stayed, the target
                                                      // would still have listeners at the end of the test.
                                                      t.Subscribe([](int) {});
                                                      t = std::move(e);
                                                      return t;
                                                  }}),
                         [](const testing::TestParamInfo<MoveCase>& info) { return info.param.name; });

TEST(Event, ACopyNumbersItsTokensAfterTheOriginals) {
    Event<> a;
    int calls = 0;
    SubscriptionToken old = a.Subscribe([] {});
    Event<> b = a;
    b.Subscribe([&] { ++calls; });
    // With numbering restarted in the copy, its first token could match old; this call would then
    // remove the new listener and calls would stay 0.
    EXPECT_FALSE(b.Unsubscribe(old)) << "the original's token does not remove the copy's listener";
    b.Invoke();
    EXPECT_EQ(calls, 1);
}

// An invoke from inside a listener runs on its own snapshot; the outer one goes on with what it took.
TEST(Event, NestedInvokesKeepTheirOwnSnapshots) {
    Event<int> event;
    std::vector<std::string> calls;
    SubscriptionToken second = 0;
    event.Subscribe([&](int depth) {
        calls.push_back("first" + std::to_string(depth));
        // Only depth 0 nests, which ends the recursion. The inner Invoke(1) takes first, second
        // and late; the outer one took its listeners before late was added and before second was
        // removed, so it finishes with second0.
        if (depth == 0) {
            event.Subscribe([&](int d) { calls.push_back("late" + std::to_string(d)); });
            event.Invoke(1);
            event.Unsubscribe(second);
        }
    });
    second = event.Subscribe([&](int depth) { calls.push_back("second" + std::to_string(depth)); });
    event.Invoke(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"first0", "first1", "second1", "late1", "second0"}));
    calls.clear();
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first2", "late2"}));
}

// A listener may destroy the event it hears; the rest of the snapshot still runs.
TEST(Event, ListenerMayDestroyItsEvent) {
    auto event = std::make_unique<Event<>>();
    std::vector<std::string> calls;
    event->Subscribe([&] {
        calls.push_back("first");
        // This destroys the event while its Invoke is still running. The list of calls lives
        // outside the event, so the second listener can still write to it.
        event.reset();
    });
    event->Subscribe([&] { calls.push_back("second"); });
    event->Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(event, nullptr);
}

// A handler lets go of its captures once it is unsubscribed and no invoke holds it, and the slot it leaves
// serves the next subscription without bringing the old handler back.
TEST(Event, UnsubscribedHandlersLetGoOfTheirCaptures) {
    Event<> event;
    auto capture = std::make_shared<int>(0);
    std::weak_ptr<int> watch = capture;
    SubscriptionToken self = 0;
    // The shared pointer is captured by value, so the handler keeps the integer alive; the token
    // is captured by reference because it is assigned after this lambda is made.
    self = event.Subscribe([&event, &self, capture] {
        ++*capture;
        event.Unsubscribe(self);
    });
    // Drops the test's own share, leaving the handler as the sole owner, so watch expires exactly
    // when the handler is destroyed.
    capture.reset();
    event.Invoke();
    EXPECT_TRUE(watch.expired()) << "the snapshot let go of the handler when the invoke ended";
    int fresh = 0;
    event.Subscribe([&] { ++fresh; });
    event.Invoke();
    event.Invoke();
    EXPECT_EQ(fresh, 2);
    EXPECT_EQ(event.ListenerCount(), 1u);
}

// A listener that throws leaves the event as it was: the next invoke sees every listener once.
TEST(Event, ThrowingListenerLeavesTheEventUsable) {
    Event<> event;
    int calls = 0;
    bool thrown = false;
    event.Subscribe([&] {
        ++calls;
        if (!thrown) {
            thrown = true;
            throw std::runtime_error("boom");
        }
    });
    event.Subscribe([&] { ++calls; });
    EXPECT_THROW(event.Invoke(), std::runtime_error);
    // The exception leaves Invoke before the second listener is reached, so one call is counted;
    // the next Invoke reaches both and brings the total to 3.
    EXPECT_EQ(calls, 1);
    event.Invoke();
    EXPECT_EQ(calls, 3);
}

// Clearing and adding again keeps to exactly the owner's subscriptions, also when clearing runs often.
TEST(Event, SubscriptionsClearAgainAndAgain) {
    Event<> event;
    int theirs = 0, mine = 0;
    event.Subscribe([&] { ++theirs; });
    Subscriptions subs;
    for (int round = 0; round < 3; ++round) {
        subs.Add(event, [&] { ++mine; });
        subs.Add(event, [&] { ++mine; });
        event.Invoke();
        // Without this, the owner's listeners would pile up to 2, 4 and 6 over the rounds, and
        // mine would end at 12 instead of 6.
        subs.Clear();
        EXPECT_TRUE(subs.Empty());
        EXPECT_EQ(event.ListenerCount(), 1u);
    }
    EXPECT_EQ(mine, 6);
    EXPECT_EQ(theirs, 3);
}
