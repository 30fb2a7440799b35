/*
 * Covers single tweens and the manager that steps them. A tween is made with a getter, a setter,
 * an end value and a duration, and moves only when the world steps, mostly in quarter-second
 * frames here. It reads its start value when it first moves, writes through the setter, and on
 * completion is dropped unless auto-kill is off. The manager also indexes tweens by target, so
 * they can be killed as a group or stopped when the target is destroyed. Callbacks are recorded in
 * the journal, which lets tests check both how often and in what order they ran.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "TweenTestSupport.h"

using namespace engine::tween;
using engine::core::Component;
using engine::core::GameObject;
using engine::core::Object;
using tween_test::Holder;

namespace {

// Names the suite; the world, the manager, the journal and the helpers such as FloatTo and
// Quarters come from the base.
class Tweening : public tween_test::TweenWorld {};

// Values on the way are compared with float tolerance, but the end with EXPECT_EQ: the last step
// has to write 6 itself, not a rounded sum of 2 and 4.
TEST_F(Tweening, MovesByFrameTimeAndEndsExactlyOnTheEndValue) {
    float v = 2.0f;
    Tween t = FloatTo(v, 6.0f, 1.0f).OnComplete(Note("done"));
    Quarters(1);
    EXPECT_FLOAT_EQ(v, 3.0f);
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.25f);
    Quarters(2);
    EXPECT_FLOAT_EQ(v, 5.0f);
    EXPECT_TRUE(t.IsPlaying());
    Quarters(1);
    EXPECT_EQ(v, 6.0f);
    EXPECT_EQ(Noted("done"), 1);
    // Completed with auto-kill on: gone, and the handle is harmless.
    EXPECT_FALSE(t.IsActive());
    t.Restart();
    t.Complete();
    Quarters(4);
    EXPECT_EQ(v, 6.0f);
    EXPECT_EQ(Noted("done"), 1);
}

TEST_F(Tweening, DefaultEaseIsOutQuad) {
    float v = 0.0f;
    // Calls the manager directly because FloatTo tweens move linearly in these tests. OutQuad at
    // half time is 1 - 0.5 * 0.5 = 0.75, where a linear tween would give 0.5.
    tweens.To<float>([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f);
    Quarters(2);
    EXPECT_FLOAT_EQ(v, 0.75f);
    EXPECT_EQ(DEFAULT_EASE, Ease::OutQuad);
}

TEST_F(Tweening, EaseShapesTheValue) {
    float v = 0.0f;
    FloatTo(v, 10.0f, 1.0f).SetEase(Ease::InBack);
    Quarters(1);
    EXPECT_NEAR(v, 10.0f * Easing::Evaluate(Ease::InBack, 0.25f), 1e-5f);
    // InBack dips under its start, so the tween must not clamp the value between start and end. At
    // 0.25 it is about -0.64.
    EXPECT_LT(v, 0.0f);
}

// A component that makes a tween in its first Update.
class MakesTweenInUpdate : public Component {
public:
    std::function<void()> make;
    void Update() override {
        // The function is moved out before it is called, so it runs in the first Update only;
        // later Updates find make empty.
        if (make) std::exchange(make, nullptr)();
    }
};

// Fixes the order within a frame: components update before tweens step, so a tween made in Update
// gets that frame's full 0.25 s.
TEST_F(Tweening, TweenMadeInUpdateMovesInThatFramesTweenStep) {
    float v = 0.0f;
    auto& maker = world.CreateGameObject("maker").AddComponent<MakesTweenInUpdate>();
    maker.make = [&] { FloatTo(v, 1.0f, 1.0f); };
    Quarters(1);
    EXPECT_FLOAT_EQ(v, 0.25f);
}

// Here the tween is born during the manager's own step and is left out of it. b holds 5 for that
// frame and then moves a quarter of the way to 10, to 6.25.
TEST_F(Tweening, TweenMadeByATweenCallbackFirstMovesInTheNextFrame) {
    float a = 0.0f, b = 5.0f;
    FloatTo(a, 1.0f, 0.25f).OnComplete([&] { FloatTo(b, 10.0f, 1.0f); });
    Quarters(1);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 5.0f);
    Quarters(1);
    EXPECT_FLOAT_EQ(b, 6.25f);
}

TEST_F(Tweening, StartValueIsReadWhenTheTweenFirstMovesAfterItsDelay) {
    float v = 0.0f;
    // A delay of 0.375 s ends one and a half frames in. The second frame spends 0.125 s on what is
    // left of it and 0.125 s on moving, from 0.2 to 0.3.
    Tween t = FloatTo(v, 1.0f, 1.0f).SetDelay(0.375f).OnStart(Note("start"));
    Quarters(1);
    EXPECT_EQ(v, 0.0f);
    EXPECT_EQ(Noted("start"), 0);
    EXPECT_TRUE(t.IsPlaying());
    v = 0.2f;  // changed during the delay: the tween starts from here
    Quarters(1);
    // The delay ended half way through this frame; the rest of the frame already moves the tween.
    EXPECT_FLOAT_EQ(v, 0.2f + 0.8f * 0.125f);
    EXPECT_EQ(Noted("start"), 1);
    Quarters(4);
    EXPECT_EQ(v, 1.0f);
    EXPECT_EQ(Noted("start"), 1);
}

TEST_F(Tweening, RealTimeTweenRunsWhileTimeScaleIsZeroScaledOneWaits) {
    float scaled = 0.0f, real = 0.0f;
    Tween s = FloatTo(scaled, 1.0f, 1.0f);
    // SetUpdate(true) puts this tween on unscaled time, so it goes on while the scaled one stands
    // still.
    Tween r = FloatTo(real, 1.0f, 1.0f).SetUpdate(true).OnComplete(Note("real done"));
    world.SetTimeScale(0.0f);
    Quarters(2);
    EXPECT_FLOAT_EQ(real, 0.5f);
    EXPECT_EQ(scaled, 0.0f);
    Quarters(2);
    EXPECT_EQ(real, 1.0f);
    EXPECT_EQ(Noted("real done"), 1);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_TRUE(s.IsActive());
    // At half speed two frames of 0.25 s count as 0.25 s for the scaled tween. It resumes from
    // where it stood and does not catch up on the stopped time.
    world.SetTimeScale(0.5f);
    Quarters(2);
    EXPECT_FLOAT_EQ(scaled, 0.25f);
}

TEST_F(Tweening, EndlessRestartLoopsKeepLooping) {
    float v = 0.0f;
    Tween t = FloatTo(v, 4.0f, 1.0f).SetLoops(-1, LoopType::Restart).OnComplete(Note("done"));
    // 2.25 s is two whole loops and a quarter of the third, so v is 1. The next 400 quarters add
    // exactly 100 loops and land on the same spot.
    Quarters(9);
    EXPECT_FLOAT_EQ(v, 1.0f);
    EXPECT_EQ(t.CompletedLoops(), 2);
    Quarters(400);
    EXPECT_TRUE(t.IsPlaying());
    EXPECT_FALSE(t.IsComplete());
    EXPECT_EQ(t.CompletedLoops(), 102);
    EXPECT_FLOAT_EQ(v, 1.0f);
    EXPECT_EQ(Noted("done"), 0);
    EXPECT_TRUE(std::isinf(t.Duration()));
}

TEST_F(Tweening, CountedLoopsEndOnTheirLastLoop) {
    struct Case {
        LoopType type;
        float atOneAndAQuarter;
        float atEnd;
    };
    // After 1.25 s Restart is a quarter into a new climb, at 1, while Yoyo is a quarter of the way
    // back from 4, at 3. At the end Restart rests on 4 and Yoyo on its start.
    const Case cases[] = {{LoopType::Restart, 1.0f, 4.0f}, {LoopType::Yoyo, 3.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        float v = 0.0f;
        journal.clear();
        Tween t = FloatTo(v, 4.0f, 1.0f).SetLoops(2, c.type).OnComplete(Note("done"));
        Quarters(5);
        EXPECT_FLOAT_EQ(v, c.atOneAndAQuarter);
        EXPECT_EQ(Noted("done"), 0);
        Quarters(3);
        EXPECT_EQ(v, c.atEnd);
        EXPECT_EQ(Noted("done"), 1);
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(Tweening, BigFrameCrossingSeveralLoopsLandsInTheRightLoop) {
    float v = 0.0f;
    Tween t = FloatTo(v, 1.0f, 0.1f).SetLoops(-1);
    // One step of 0.25 s covers two loops of 0.1 s and half of a third. The tolerance is needed
    // because 0.1 has no exact float value and the error grows over the loops.
    loop.Step(0.25f);
    EXPECT_EQ(t.CompletedLoops(), 2);
    EXPECT_NEAR(v, 0.5f, 1e-4f);
}

TEST_F(Tweening, KillStopsAtOnceAndCompletesOnlyWhenAsked) {
    struct Case {
        bool complete;
        float value;
        std::vector<std::string> journal;
    };
    // A plain kill keeps the value reached and skips OnComplete. With complete set, the end value
    // is written and "done" is noted before "kill".
    const Case cases[] = {{false, 0.25f, {"kill"}}, {true, 1.0f, {"done", "kill"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.complete);
        float v = 0.0f;
        journal.clear();
        Tween t = FloatTo(v, 1.0f, 1.0f).OnComplete(Note("done")).OnKill(Note("kill"));
        Quarters(1);
        t.Kill(c.complete);
        EXPECT_FALSE(t.IsActive());
        EXPECT_EQ(v, c.value);
        Quarters(4);
        EXPECT_EQ(v, c.value);
        EXPECT_EQ(journal, c.journal);
    }
}

TEST_F(Tweening, KillByTargetStopsOnlyThatTargetsTweens) {
    GameObject& a = world.CreateGameObject("a");
    GameObject& b = world.CreateGameObject("b");
    float a1 = 0.0f, a2 = 0.0f, b1 = 0.0f;
    Tween ta1 = FloatTo(a1, 1.0f, 1.0f).SetTarget(a).OnComplete(Note("a1 done"));
    // The target may be given as a pointer or a reference; both must name the same object, as the
    // kill count of 2 below shows.
    Tween ta2 = FloatTo(a2, 1.0f, 1.0f).SetTarget(&a);
    Tween tb1 = FloatTo(b1, 1.0f, 1.0f).SetTarget(b).OnComplete(Note("b1 done"));
    EXPECT_TRUE(tweens.IsTweening(a));
    Quarters(1);
    EXPECT_EQ(tweens.Kill(a), 2);
    EXPECT_FALSE(ta1.IsActive());
    EXPECT_FALSE(ta2.IsActive());
    EXPECT_FALSE(tweens.IsTweening(a));
    EXPECT_TRUE(tweens.IsTweening(b));
    Quarters(1);
    EXPECT_EQ(a1, 0.25f);
    EXPECT_EQ(a2, 0.25f);
    EXPECT_EQ(b1, 0.5f);
    EXPECT_EQ(Noted("a1 done"), 0);
    EXPECT_EQ(tweens.Kill(&b, true), 1);
    EXPECT_EQ(b1, 1.0f);
    EXPECT_EQ(Noted("b1 done"), 1);
    EXPECT_EQ(tweens.Kill(a), 0);
}

// The kill order is by age of the tween, not by when it got its target. The completion callbacks
// record it.
TEST_F(Tweening, KillByTargetGoesInTheOrderTheTweensWereMadeWhenTheirTargetsWereSet) {
    GameObject& a = world.CreateGameObject("a");
    GameObject& b = world.CreateGameObject("b");
    std::vector<std::string> order;
    // Makes a callback that appends its name. The list is captured by reference, so order has to
    // outlive the tweens that use it.
    auto record = [&order](const char* name) { return [&order, name] { order.push_back(name); }; };
    float v[5] = {};
    Tween first = FloatTo(v[0], 1.0f, 1.0f).OnComplete(record("first"));
    FloatTo(v[1], 1.0f, 1.0f).SetTarget(a).OnComplete(record("second"));
    Tween third = FloatTo(v[2], 1.0f, 1.0f).SetTarget(b).OnComplete(record("third"));
    Quarters(1);
    FloatTo(v[3], 1.0f, 1.0f).SetTarget(a).OnComplete(record("fourth"));
    // Given their target late, or moved from another target: each still comes at its own age.
    first.SetTarget(a);
    third.SetTarget(a);
    Sequence s = tweens.CreateSequence();
    s.Append(FloatTo(v[4], 1.0f, 1.0f).SetTarget(a).OnComplete(record("nested")));
    // Moving third to a has taken it off the list of b, which is now empty.
    EXPECT_EQ(tweens.Kill(b), 0);
    EXPECT_EQ(tweens.Kill(a, true), 4) << "a tween nested in a sequence is the sequence's";
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "third", "fourth"}));
    EXPECT_TRUE(s.IsActive());
    // The nested tween is still alive and has a as its target, yet it does not count: lookups by
    // target see only tweens the manager steps itself.
    EXPECT_FALSE(tweens.IsTweening(a));
}

TEST_F(Tweening, IsTweeningCanAskForPlayingOnly) {
    GameObject& a = world.CreateGameObject("a");
    float v = 0.0f;
    Tween t = FloatTo(v, 1.0f, 1.0f).SetTarget(a);
    t.Pause();
    EXPECT_TRUE(tweens.IsTweening(a));
    EXPECT_FALSE(tweens.IsTweening(a, true));
    t.Play();
    EXPECT_TRUE(tweens.IsTweening(a, true));
}

TEST_F(Tweening, KillByKeyForTargetsThatAreNotSceneObjects) {
    int model = 0;
    float v = 0.0f;
    // The key is an address used for identity. Nothing here watches its life, unlike a scene
    // object given to SetTarget.
    Tween t = FloatTo(v, 1.0f, 1.0f).SetTargetKey(&model);
    EXPECT_TRUE(tweens.IsTweeningKey(&model));
    EXPECT_EQ(tweens.KillKey(&model), 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(Tweening, PauseHoldsThePositionAndPlayGoesOn) {
    float v = 0.0f;
    Tween t = FloatTo(v, 1.0f, 1.0f);
    Quarters(1);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    // Paused time is not made up later: after a second of pause, one quarter of play moves v from
    // 0.25 to 0.5.
    Quarters(4);
    EXPECT_EQ(v, 0.25f);
    t.Play();
    Quarters(1);
    EXPECT_EQ(v, 0.5f);
}

TEST_F(Tweening, KeptAliveTweenPlaysBackToItsStartAndForwardAgain) {
    float v = 0.0f;
    Tween t = FloatTo(v, 1.0f, 0.5f).SetAutoKill(false).OnComplete(Note("done")).OnRewind(Note("rewound"));
    // The tween lasts 0.5 s, so the third quarter runs past its end. That surplus is not stored:
    // one quarter backwards gives 0.5, counted from the end.
    Quarters(3);
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_EQ(v, 1.0f);
    t.PlayBackwards();
    Quarters(1);
    EXPECT_FALSE(t.IsComplete());
    EXPECT_EQ(v, 0.5f);
    Quarters(3);
    EXPECT_EQ(v, 0.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"done", "rewound"}));
    t.PlayForward();
    Quarters(2);
    EXPECT_EQ(v, 1.0f);
    EXPECT_EQ(Noted("done"), 2);
}

TEST_F(Tweening, RestartRewindAndComplete) {
    float v = 0.0f;
    Tween t = FloatTo(v, 1.0f, 1.0f).SetAutoKill(false).OnComplete(Note("done")).OnRewind(Note("rewound"));
    Quarters(2);
    // Rewind puts the value back and notes the callback within the call, and it leaves the tween
    // paused. Restart is needed to get it moving again.
    t.Rewind();
    EXPECT_EQ(v, 0.0f);
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_EQ(Noted("rewound"), 1);
    t.Rewind();  // already at the start: nothing to report
    EXPECT_EQ(Noted("rewound"), 1);
    t.Restart();
    Quarters(1);
    EXPECT_EQ(v, 0.25f);
    t.Complete();
    EXPECT_EQ(v, 1.0f);
    EXPECT_EQ(Noted("done"), 1);
    EXPECT_TRUE(t.IsComplete());
    // Completing a finished tween does nothing, so OnComplete is not run twice for one pass.
    t.Complete();
    EXPECT_EQ(Noted("done"), 1);
}

TEST_F(Tweening, CompleteBeforeTheFirstStepStillReadsTheStart) {
    float v = 3.0f;
    // Complete skips the remaining delay and finishes inside the call, with no step. The start
    // value has not been read yet at this point.
    FloatTo(v, 1.0f, 1.0f).SetDelay(5.0f).Complete();
    EXPECT_EQ(v, 1.0f);
}

// Even with no duration, nothing is written when the tween is made; the value changes and
// OnComplete runs in the first step.
TEST_F(Tweening, ZeroDurationTweenEndsAtItsFirstStep) {
    float v = 0.0f;
    Tween t = FloatTo(v, 7.0f, 0.0f).OnComplete(Note("done"));
    EXPECT_EQ(v, 0.0f);
    Quarters(1);
    EXPECT_EQ(v, 7.0f);
    EXPECT_EQ(Noted("done"), 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(Tweening, FromRunsFromTheGivenValueToTheCurrentOne) {
    float swapped = 2.0f, given = 2.0f;
    // Without an argument the ends trade places: it runs from 10 to the current 2 and is at 6 half
    // way. With an argument only the start is replaced: from 6 to 10, at 8 half way.
    FloatTo(swapped, 10.0f, 1.0f).From();
    FloatTo(given, 10.0f, 1.0f).From(6.0f);
    Quarters(2);
    EXPECT_FLOAT_EQ(swapped, 6.0f);
    EXPECT_FLOAT_EQ(given, 8.0f);
    Quarters(2);
    EXPECT_EQ(swapped, 2.0f);
    EXPECT_EQ(given, 10.0f);
}

TEST_F(Tweening, StartValueOfAnotherTypeIsRefused) {
    engine::core::LogCapture logs;
    float v = 0.0f;
    // The tween drives a float, so a vector start is logged and ignored. It then runs as if From
    // had not been called, from 0 to 1.
    FloatTo(v, 1.0f, 1.0f).From(engine::math::Vector3(1, 2, 3));
    EXPECT_EQ(logs.Count(engine::core::LogLevel::Error), 1);
    Quarters(2);
    EXPECT_FLOAT_EQ(v, 0.5f);
}

TEST_F(Tweening, TimingCannotChangeOnceStarted) {
    engine::core::LogCapture logs;
    float v = 0.0f;
    Tween t = FloatTo(v, 1.0f, 1.0f);
    Quarters(1);
    // Each refused call logs its own warning and still returns the tween, so the chain goes on.
    // The tween keeps its first timing and ends after 1 s in all.
    t.SetDelay(3.0f).SetLoops(4);
    EXPECT_EQ(logs.Count(engine::core::LogLevel::Warning), 2);
    Quarters(3);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(Tweening, CallbacksMayKillAndStartTweensWhileTheManagerSteps) {
    float a = 0.0f, b = 0.0f, c = 0.0f;
    // Declared before the lambda that captures it by reference and assigned afterwards. The
    // callback runs only in a later step, when tb already names its tween.
    Tween tb;
    FloatTo(a, 1.0f, 0.25f).OnComplete([&] {
        // The tween of a was made first and steps first, so this kill reaches tb while the manager
        // is still walking its tweens.
        tb.Kill();
        FloatTo(c, 1.0f, 1.0f);
    });
    tb = FloatTo(b, 1.0f, 1.0f).OnComplete(Note("b done"));
    Quarters(1);
    EXPECT_EQ(a, 1.0f);
    // Killed before its turn in the same step: it never moved.
    EXPECT_EQ(b, 0.0f);
    EXPECT_FALSE(tb.IsActive());
    EXPECT_EQ(c, 0.0f);
    Quarters(1);
    EXPECT_EQ(c, 0.25f);
    EXPECT_EQ(Noted("b done"), 0);
}

TEST_F(Tweening, CompletionCallbackMayRestartOrKillItsOwnTween) {
    float v = 0.0f, w = 0.0f;
    int completions = 0;
    Tween t;
    t = FloatTo(v, 1.0f, 0.5f).OnComplete([&] {
        // Restarting from inside OnComplete must win over auto-kill, which would otherwise drop
        // the tween right after the callback. Only the first completion restarts, so the second
        // one ends it.
        if (++completions == 1) t.Restart();
    });
    Tween u;
    // The kill comes after the first value was written, 0.25 s of 0.5 s, so w stays at 0.5.
    u = FloatTo(w, 1.0f, 0.5f).OnUpdate([&] { u.Kill(); }).OnComplete(Note("u done"));
    Quarters(2);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(w, 0.5f);  // killed by its first update
    EXPECT_FALSE(u.IsActive());
    Quarters(2);
    EXPECT_EQ(completions, 2);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(Noted("u done"), 0);
}

// The component goes with its object, so tweens aimed at either must stop. The lambdas read and
// write through a raw pointer, and touching it after the object is freed would be invalid.
TEST_F(Tweening, DestroyedTargetStopsItsTweensWithoutTouchingThem) {
    GameObject& go = world.CreateGameObject("held");
    Holder* holder = &go.AddComponent<Holder>();
    auto makeTween = [&](Object& target) {
        return tweens.To<float>([holder] { return holder->value; }, [holder](float x) { holder->value = x; }, 1.0f, 1.0f)
            .SetTarget(target)
            .OnComplete(Note("done"))
            .OnKill(Note("killed"));
    };
    Tween onComponent = makeTween(*holder);
    Tween onObject = makeTween(go);
    Tween paused = makeTween(*holder);
    // A paused tween is not advanced, but it has to notice the lost target as well; the count of 3
    // kills includes it.
    paused.Pause();
    Quarters(1);
    Object::Destroy(go);
    // Works until the end of the frame, then it is freed: the next step must not reach it.
    Quarters(1);
    // Still alive after the frame in which the object was destroyed; the manager finds the target
    // gone at its next step and kills the tweens then, with OnKill but without OnComplete.
    EXPECT_TRUE(onComponent.IsActive());
    Quarters(1);
    EXPECT_FALSE(onComponent.IsActive());
    EXPECT_FALSE(onObject.IsActive());
    EXPECT_FALSE(paused.IsActive());
    EXPECT_EQ(Noted("killed"), 3);
    Quarters(4);
    EXPECT_EQ(Noted("done"), 0);
}

// Both calls are 0.25 s in when time stops. The real one fires in the next frame; the scaled one
// needs another frame after time runs again. Four more frames show that neither repeats.
TEST_F(Tweening, DelayedCallFiresOnceOnScaledOrRealTime) {
    tweens.DelayedCall(0.5f, Note("scaled"));
    tweens.DelayedCall(0.5f, Note("real"), true);
    Quarters(1);
    EXPECT_TRUE(journal.empty());
    world.SetTimeScale(0.0f);
    Quarters(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"real"}));
    world.SetTimeScale(1.0f);
    Quarters(1);
    EXPECT_EQ(Noted("scaled"), 1);
    Quarters(4);
    EXPECT_EQ(journal, (std::vector<std::string>{"real", "scaled"}));
}

TEST_F(Tweening, DelayedCallCanBeKilledBeforeItFires) {
    Tween call = tweens.DelayedCall(0.5f, Note("called"));
    Quarters(1);
    // Half the wait has passed, so the call was already counting down when it was killed.
    call.Kill();
    Quarters(4);
    EXPECT_TRUE(journal.empty());
}

// A default handle has no tween behind it. Setters still chain and queries return false or zero.
TEST_F(Tweening, EmptyHandlesAreHarmless) {
    Tween none;
    EXPECT_FALSE(none.IsActive());
    EXPECT_FALSE(none.IsPlaying());
    none.SetEase(Ease::Linear).SetLoops(3).OnComplete(Note("x"));
    none.Play();
    none.Kill(true);
    none.Rewind();
    EXPECT_EQ(none.Elapsed(), 0.0f);
    // Two empty handles do not compare equal, so use IsActive to ask whether a handle has a tween.
    EXPECT_FALSE(none == Tween());
}

TEST_F(Tweening, TweensStillAliveWhenTheWorldGoesAreFreedWithoutCallbacks) {
    // A world of its own, so the test can destroy it while the fixture's world and journal live on
    // to be checked.
    auto inner = std::make_unique<engine::core::World>();
    auto& innerTweens = inner->System<TweenManager>();
    GameObject& go = inner->CreateGameObject("held");
    Holder* holder = &go.AddComponent<Holder>();
    innerTweens.To<float>([holder] { return holder->value; }, [holder](float x) { holder->value = x; }, 1.0f, 1.0f)
        .SetTarget(*holder)
        .OnComplete(Note("done"))
        .OnKill(Note("killed"));
    inner->Step(0.25f);
    // Tearing down the world is not a kill: neither OnKill nor OnComplete runs, since such
    // callbacks could reach objects that are being destroyed as well.
    inner.reset();
    EXPECT_TRUE(journal.empty());
}

}  // namespace

namespace {

// Tweens reuse the memory and the target lists of tweens gone: a handle to a tween that has gone stays
// dead when a new tween takes its place, and kill by target still finds exactly the new ones.
TEST_F(Tweening, TweensInTheRoomOfGoneOnesAreNewTweens) {
    GameObject& a = world.CreateGameObject("a");
    float x = 0.0f, y = 0.0f;
    Tween old = FloatTo(x, 1.0f, 0.25f).SetTarget(a).OnComplete(Note("old done"));
    Quarters(2);
    EXPECT_FALSE(old.IsActive());
    EXPECT_FALSE(tweens.IsTweening(a));
    for (int round = 0; round < 3; ++round) {
        Tween fresh = FloatTo(y, 1.0f, 1.0f).SetTarget(a).OnComplete(Note("fresh done"));
        EXPECT_FALSE(old.IsActive()) << "round " << round;
        EXPECT_FALSE(old == fresh);
        // Asks for completion through a dead handle. If it reached the new tween, "fresh done"
        // would be noted and fresh would be gone.
        old.Kill(true);
        EXPECT_TRUE(fresh.IsActive());
        EXPECT_TRUE(tweens.IsTweening(a));
        Quarters(1);
        EXPECT_EQ(tweens.Kill(a), 1);
        EXPECT_FALSE(fresh.IsActive());
        // From here on old names the tween just killed, so the next round tests the handle of the
        // latest one gone.
        old = fresh;
        Quarters(1);
    }
    EXPECT_EQ(Noted("old done"), 1);
    EXPECT_EQ(Noted("fresh done"), 0);
}

// A kill callback that kills by target in turn: each kill ends exactly the tweens it found.
TEST_F(Tweening, KillCallbacksMayKillByTargetAgain) {
    GameObject& a = world.CreateGameObject("a");
    GameObject& b = world.CreateGameObject("b");
    float v[4] = {};
    // Starts at -1 so that a callback that never ran can be told from a kill that found nothing
    // and returned 0.
    int killedOfB = -1;
    FloatTo(v[0], 1.0f, 1.0f).SetTarget(a).OnKill([&] { killedOfB = tweens.Kill(b); });
    FloatTo(v[1], 1.0f, 1.0f).SetTarget(a).OnKill(Note("second of a killed"));
    FloatTo(v[2], 1.0f, 1.0f).SetTarget(b).OnKill(Note("b killed"));
    FloatTo(v[3], 1.0f, 1.0f).SetTarget(b).OnKill(Note("b killed"));
    // The count covers only the two tweens of a; the two killed meanwhile by the callback are
    // reported by the inner call.
    EXPECT_EQ(tweens.Kill(a), 2);
    EXPECT_EQ(killedOfB, 2);
    EXPECT_EQ(Noted("b killed"), 2);
    EXPECT_EQ(Noted("second of a killed"), 1);
    EXPECT_FALSE(tweens.IsTweening(b));
}

}  // namespace

namespace {

// A killed tween leaves its target's list at once; one still held somewhere after its world and manager
// have gone is freed without reaching back into them.
TEST(TweenLifetime, KilledTweenHeldPastItsManagerIsFreedSafely) {
    // Declared outside the block so that it outlives the world, the manager and the variable that
    // the tween wrote to.
    std::shared_ptr<TweenCore> held;
    {
        engine::core::World world;
        auto& tweens = world.System<TweenManager>();
        GameObject& a = world.CreateGameObject("a");
        float v = 0.0f;
        float* p = &v;
        Tween t = tweens.To<float>([p] { return *p; }, [p](float x) { *p = x; }, 1.0f, 1.0f).SetTarget(a);
        // Takes shared ownership before the kill, so the tween's memory stays after the manager
        // has let go of it.
        held = t.Live();
        t.Kill();
        // Checked while held still owns the tween: leaving the target's list depends on the kill,
        // not on the memory being freed.
        EXPECT_FALSE(tweens.IsTweening(a));
        EXPECT_EQ(tweens.Kill(a), 0);
    }
    // The last owner lets go here, so the tween is destroyed with no manager left. Its destructor
    // must not try to take it off a target list.
    held.reset();
}

}  // namespace
