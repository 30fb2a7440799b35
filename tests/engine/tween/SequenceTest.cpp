/*
 * Drives sequences through a small world in quarter-second frames and checks the values they write
 * and the callbacks they record. A sequence is built first, by appending, joining or inserting
 * tweens, intervals and callbacks, and then owns the time of what it holds: steps move the
 * sequence, and the sequence moves its children. Building has to end before the first step, since
 * a started sequence refuses additions. Tests that need a sequence after it finishes turn
 * auto-kill off, because by default it is gone on completion.
 */
#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "TweenTestSupport.h"

using namespace engine::tween;
using engine::core::GameObject;
using engine::core::LogCapture;
using engine::core::LogLevel;
using engine::core::Object;
using tween_test::Holder;

namespace {

// Exists to give the suite its name; the world, the tween manager, the journal and the stepping
// helpers are inherited.
class Sequences : public tween_test::TweenWorld {};

// The layout is a over 0 to 1, b over 1 to 2, c beside b from 1 to 1.5, and d from 0.25 to 0.75.
// Join takes the start of the last appended tween, and Insert does not move the end. At 1.25 s b
// is therefore at 0.25 and c, twice as fast, at 0.5.
TEST_F(Sequences, AppendJoinAndInsertLayOutTheTimeline) {
    float a = 0, b = 0, c = 0, d = 0;
    Sequence s = tweens.CreateSequence();
    s.Append(FloatTo(a, 1.0f, 1.0f))
        .Append(FloatTo(b, 1.0f, 1.0f))
        .Join(FloatTo(c, 1.0f, 0.5f))
        .Insert(0.25f, FloatTo(d, 1.0f, 0.5f));
    EXPECT_EQ(s.Duration(), 2.0f);
    struct Row {
        float a, b, c, d;
    };
    // One row per quarter second.
    const Row rows[] = {
        {0.25f, 0, 0, 0},    {0.5f, 0, 0, 0.5f}, {0.75f, 0, 0, 1}, {1, 0, 0, 1},
        {1, 0.25f, 0.5f, 1}, {1, 0.5f, 1, 1},    {1, 0.75f, 1, 1}, {1, 1, 1, 1},
    };
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        Quarters(1);
        EXPECT_FLOAT_EQ(a, rows[i].a);
        EXPECT_FLOAT_EQ(b, rows[i].b);
        EXPECT_FLOAT_EQ(c, rows[i].c);
        EXPECT_FLOAT_EQ(d, rows[i].d);
    }
    EXPECT_FALSE(s.IsActive());
}

// Auto-kill must be off here: otherwise the first completion would end the sequence and leave
// nothing to play backwards.
TEST_F(Sequences, BuiltPausedThenPlayedForwardsAndBackwards) {
    float a = 0.0f, b = 0.0f;
    Sequence s = tweens.CreateSequence();
    s.SetAutoKill(false).Pause();
    s.Append(FloatTo(a, 1.0f, 0.5f).SetEase(Ease::OutBack)).Join(FloatTo(b, 2.0f, 0.5f));
    s.OnComplete(Note("complete")).OnRewind(Note("rewind"));
    Quarters(4);
    EXPECT_EQ(a, 0.0f);
    EXPECT_FALSE(s.IsPlaying());

    s.PlayForward();
    Quarters(1);
    // Half way along, OutBack is already past 1, so this also shows that the child keeps its own
    // ease inside the sequence.
    EXPECT_GT(a, 0.5f);
    // One more quarter would reach the end. The extra two show that a finished sequence stays put
    // and does not report completion again.
    Quarters(3);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 2.0f);
    EXPECT_TRUE(s.IsComplete());
    EXPECT_EQ(journal, (std::vector<std::string>{"complete"}));

    s.PlayBackwards();
    Quarters(1);
    EXPECT_FLOAT_EQ(b, 1.0f);
    Quarters(3);
    EXPECT_EQ(a, 0.0f);
    EXPECT_EQ(b, 0.0f);
    EXPECT_FALSE(s.IsComplete());
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_EQ(journal, (std::vector<std::string>{"complete", "rewind"}));

    // A second showing completes again, once.
    s.PlayForward();
    Quarters(4);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"complete", "rewind", "complete"}));
    EXPECT_TRUE(s.IsActive());
}

TEST_F(Sequences, MenuShowAndHideWithFromAndScale) {
    GameObject& bar = world.CreateGameObject("top bar");
    GameObject& button = world.CreateGameObject("play");
    bar.transform().SetLocalPosition({0, 100, 0});
    Sequence s = tweens.CreateSequence();
    s.SetAutoKill(false).Pause();
    // From() without a value swaps the ends: the bar runs from the given 500 to the 100 it had, so
    // playing forwards brings it to rest and playing backwards sends it off.
    s.Append(Tweens::LocalMoveY(tweens, bar.transform(), 100 + 400, 0.5f).SetEase(Ease::OutBack).From())
        .Join(Tweens::Scale(tweens, button.transform(), 1.0f, 0.5f).From(engine::math::Vector3(0, 0, 0)).SetEase(Ease::OutBack));
    s.OnRewind([&] { bar.SetActive(false); });
    s.PlayForward();
    Quarters(1);
    // From 400 above its rest, overshooting the rest half way.
    EXPECT_FLOAT_EQ(bar.transform().localPosition().y, 500.0f - 400.0f * Easing::Evaluate(Ease::OutBack, 0.5f));
    Quarters(1);
    EXPECT_EQ(bar.transform().localPosition().y, 100.0f);
    EXPECT_EQ(button.transform().localScale().x, 1.0f);
    s.PlayBackwards();
    Quarters(2);
    EXPECT_EQ(bar.transform().localPosition().y, 500.0f);
    EXPECT_EQ(button.transform().localScale().x, 0.0f);
    EXPECT_FALSE(bar.activeSelf());
}

// The second tween must read 1.5, where the first one left x. Half way through it x is then 1.25;
// had it read its start when it was appended, it would run from 1 to 1 and x would be 1 there.
TEST_F(Sequences, LaterTweenReadsItsStartWhenTheSequenceReachesIt) {
    float x = 1.0f;
    Sequence s = tweens.CreateSequence();
    s.Append(FloatTo(x, 1.5f, 0.5f)).Append(FloatTo(x, 1.0f, 0.5f));
    Quarters(1);
    EXPECT_FLOAT_EQ(x, 1.25f);
    Quarters(2);
    EXPECT_FLOAT_EQ(x, 1.25f);
    Quarters(1);
    EXPECT_EQ(x, 1.0f);
}

TEST_F(Sequences, GoingBackOverTweensOfOneValueEndsOnTheFirstOnesStart) {
    float x = 0.0f;
    Sequence s = tweens.CreateSequence();
    s.SetAutoKill(false);
    s.Append(FloatTo(x, 1.0f, 0.5f)).Append(FloatTo(x, 2.0f, 0.5f));
    Quarters(4);
    EXPECT_EQ(x, 2.0f);
    s.PlayBackwards();
    Quarters(1);
    EXPECT_FLOAT_EQ(x, 1.5f);
    // One jump over both: the later one is undone first.
    s.Rewind();
    EXPECT_EQ(x, 0.0f);
}

TEST_F(Sequences, IntervalsAndCallbacksFireWhenPassedGoingForwards) {
    float v = 0.0f;
    Sequence s = tweens.CreateSequence();
    s.SetAutoKill(false);
    // A callback at time zero fires in the first step and not while the sequence is built; the one
    // at 0.5 fires in the step that lands exactly on it.
    s.InsertCallback(0.0f, Note("at start"))
        .AppendInterval(0.5f)
        .AppendCallback(Note("after interval"))
        .Append(FloatTo(v, 1.0f, 0.5f))
        .AppendCallback(Note("at end"));
    EXPECT_EQ(s.Duration(), 1.0f);
    Quarters(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"at start"}));
    EXPECT_EQ(v, 0.0f);
    Quarters(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"at start", "after interval"}));
    Quarters(2);
    EXPECT_EQ(v, 1.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"at start", "after interval", "at end"}));
    // Backwards they stay silent; the next pass forwards fires them again.
    s.PlayBackwards();
    Quarters(4);
    EXPECT_EQ(journal.size(), 3u);
    s.PlayForward();
    Quarters(4);
    EXPECT_EQ(Noted("at start"), 2);
    EXPECT_EQ(Noted("at end"), 2);
}

// One loop lasts 0.5 s, so three quarters end in the middle of the second loop with "start" noted
// twice. Completion belongs to the whole run of loops, not to each.
TEST_F(Sequences, RestartLoopsReplayTheTimelineFromItsStart) {
    float v = 0.0f;
    Sequence s = tweens.CreateSequence();
    s.InsertCallback(0.0f, Note("start")).Append(FloatTo(v, 1.0f, 0.5f));
    s.SetLoops(3).OnComplete(Note("complete"));
    Quarters(3);
    EXPECT_FLOAT_EQ(v, 0.5f);
    EXPECT_EQ(Noted("start"), 2);
    Quarters(3);
    EXPECT_EQ(v, 1.0f);
    EXPECT_EQ(Noted("start"), 3);
    EXPECT_EQ(Noted("complete"), 1);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(Sequences, EndlessLoopsMayBeSetBeforeTheTimelineIsBuilt) {
    float v = 0.0f;
    Sequence s = tweens.CreateSequence();
    // The sequence is still empty here, with no duration to loop over; the loop count has to apply
    // to the length it gets later. 41 quarters are 10.25 s, which is 20 loops of 0.5 s and half of
    // the next.
    s.SetLoops(-1);
    s.Append(FloatTo(v, 1.0f, 0.5f));
    Quarters(41);
    EXPECT_FLOAT_EQ(v, 0.5f);
    EXPECT_EQ(s.CompletedLoops(), 20);
    EXPECT_TRUE(s.IsPlaying());
}

TEST_F(Sequences, YoyoLoopsPlayTheTimelineBack) {
    float v = 0.0f;
    Sequence s = tweens.CreateSequence();
    // The second loop runs from 1 back to 0, so the sequence finishes on the value it started
    // from.
    s.Append(FloatTo(v, 1.0f, 0.5f)).SetLoops(2, LoopType::Yoyo);
    Quarters(3);
    EXPECT_FLOAT_EQ(v, 0.5f);
    Quarters(1);
    EXPECT_EQ(v, 0.0f);
}

TEST_F(Sequences, NestedTweensAreDrivenByTheSequenceOnly) {
    float v = 0.0f;
    Tween inner = FloatTo(v, 1.0f, 1.0f).OnComplete(Note("inner done"));
    Sequence s = tweens.CreateSequence();
    s.Append(inner);
    s.Pause();
    Quarters(2);
    EXPECT_EQ(v, 0.0f);
    // Once nested, the handle no longer controls the tween: these three calls change nothing, and
    // the inner tween ends only when its sequence does.
    inner.Kill();
    inner.Complete();
    inner.Pause();
    EXPECT_TRUE(inner.IsActive());
    s.Play();
    Quarters(4);
    EXPECT_EQ(v, 1.0f);
    EXPECT_EQ(Noted("inner done"), 1);
    EXPECT_FALSE(inner.IsActive());
}

// The kill reaches the children at once and runs their OnKill, while v stays where the single step
// left it.
TEST_F(Sequences, KillingTheSequenceKillsWhatItHolds) {
    float v = 0.0f;
    Tween inner = FloatTo(v, 1.0f, 1.0f).OnKill(Note("inner killed"));
    Sequence s = tweens.CreateSequence();
    s.Append(inner).OnComplete(Note("done"));
    Quarters(1);
    s.Kill();
    EXPECT_FALSE(inner.IsActive());
    EXPECT_EQ(Noted("inner killed"), 1);
    Quarters(4);
    EXPECT_EQ(v, 0.25f);
    EXPECT_EQ(Noted("done"), 0);
}

TEST_F(Sequences, KillWithCompleteRunsTheWholeTimeline) {
    float a = 0.0f, b = 0.0f;
    Sequence s = tweens.CreateSequence();
    s.Append(FloatTo(a, 1.0f, 1.0f)).Append(FloatTo(b, 2.0f, 1.0f)).AppendCallback(Note("end"));
    s.OnComplete(Note("done"));
    // No step has run yet, so this one call plays both tweens and the callback. The timeline's own
    // callback comes before the sequence's OnComplete.
    s.Kill(true);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 2.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"end", "done"}));
}

// Already being at the start, PlayBackwards has nothing to undo. It still owes a rewind callback,
// which comes from the next step, not from inside the call, and only once.
TEST_F(Sequences, BackwardsFromTheStartReportsTheRewindAtTheNextStep) {
    float v = 3.0f;
    Sequence s = tweens.CreateSequence();
    s.SetAutoKill(false).Pause();
    s.Append(FloatTo(v, 1.0f, 0.5f)).OnRewind(Note("rewind"));
    s.PlayBackwards();
    EXPECT_TRUE(journal.empty());
    Quarters(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"rewind"}));
    EXPECT_EQ(v, 3.0f);
    Quarters(2);
    EXPECT_EQ(Noted("rewind"), 1);
}

TEST_F(Sequences, RefusesWhatCannotJoin) {
    struct Case {
        const char* what;
        std::function<void(Sequence&)> add;
        float duration;  // of the sequence afterwards
    };
    float v = 0.0f;
    const Case cases[] = {
        {"a tween that has started",
         [&](Sequence& s) {
             Tween t = FloatTo(v, 1.0f, 1.0f);
             Quarters(1);
             s.Append(t);
         },
         0.0f},
        {"a tween already in another sequence",
         [&](Sequence& s) {
             Tween t = FloatTo(v, 1.0f, 1.0f);
             tweens.CreateSequence().Append(t);
             s.Join(t);
         },
         0.0f},
        {"a killed tween",
         [&](Sequence& s) {
             Tween t = FloatTo(v, 1.0f, 1.0f);
             // Both handles refer to one tween, so killing it through t makes the copy dead too.
             Tween copy = t;
             t.Kill();
             s.Insert(0.0f, copy);
         },
         0.0f},
        {"the sequence itself", [&](Sequence& s) { s.Append(s); }, 0.0f},
        {"anything once the sequence has started",
         [&](Sequence& s) {
             s.AppendInterval(0.5f);
             s.Play();
             Quarters(1);
             s.Append(FloatTo(v, 1.0f, 1.0f));
         },
         0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture logs;
        Sequence s = tweens.CreateSequence();
        // Paused, so that the frames some cases step through do not start the sequence under test,
        // which would cause a refusal for the wrong reason.
        s.SetAutoKill(false).Pause();
        c.add(s);
        EXPECT_EQ(logs.Count(LogLevel::Error), 1);
        EXPECT_EQ(s.Duration(), c.duration);
    }
}

TEST_F(Sequences, NestedTweenOfAFreedTargetGoesQuietAndTheRestPlaysOn) {
    GameObject& go = world.CreateGameObject("held");
    Holder* holder = &go.AddComponent<Holder>();
    float v = 0.0f;
    Sequence s = tweens.CreateSequence();
    // The lambdas hold a raw pointer to the component. SetTarget is what ties the tween to the
    // component's life, so that they are not called after it is freed. Unlike a tween on its own,
    // a nested one does not end early: the sequence still plays to its full length.
    s.Append(tweens.To<float>([holder] { return holder->value; }, [holder](float x) { holder->value = x; }, 1.0f, 1.0f)
                 .SetTarget(*holder))
        .Join(FloatTo(v, 1.0f, 1.0f))
        .OnComplete(Note("done"));
    Quarters(1);
    Object::Destroy(go);
    Quarters(4);
    EXPECT_EQ(v, 1.0f);
    EXPECT_EQ(Noted("done"), 1);
}

TEST_F(Sequences, SequencesNest) {
    float a = 0.0f, b = 0.0f;
    Sequence inner = tweens.CreateSequence();
    inner.Append(FloatTo(a, 1.0f, 0.5f)).Append(FloatTo(b, 1.0f, 0.5f));
    Sequence outer = tweens.CreateSequence();
    outer.AppendInterval(0.5f).Append(inner).OnComplete(Note("outer"));
    // The inner sequence counts as one child of 1 s, placed after the 0.5 s interval. At 0.75 s
    // the inner time is 0.25, so a is at 0.5.
    EXPECT_EQ(outer.Duration(), 1.5f);
    Quarters(3);
    EXPECT_FLOAT_EQ(a, 0.5f);
    Quarters(3);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(Noted("outer"), 1);
}

}  // namespace
