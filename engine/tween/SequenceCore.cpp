/*
 * Keeps nested tweens and timed callbacks in lists sorted by time and turns each move of the
 * sequence into moves of its children. Every building call checks that the sequence may still
 * change, then places its element, grows the duration to cover it and leaves its start in
 * lastStart_ for Join. During play the base class calls Apply and the two loop jumps, which all
 * end in Traverse, where children are driven and callbacks queued.
 */
#include "engine/tween/SequenceCore.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/tween/CallbackQueue.h"

namespace engine::tween {

using engine::core::Log;

SequenceCore::SequenceCore() : TweenCore(0.0f) { SetEase(Ease::Linear, Easing::DEFAULT_OVERSHOOT); }

// A parent takes this sequence's span into its own duration on joining, so later growth would run
// past what the parent allowed for.
bool SequenceCore::Editable() const {
    if (killed() || started() || nested()) {
        Log::Error("A sequence can't be changed once it has started or joined another sequence.");
        return false;
    }
    return true;
}

// Longer ownership cycles are refused as well: if A holds B, then B is nested and Editable stops
// it from taking A.
bool SequenceCore::Accepts(const std::shared_ptr<TweenCore>& tween) const {
    if (!tween || tween->killed()) {
        Log::Error("A killed tween can't be added to a sequence.");
        return false;
    }
    if (tween.get() == this) {
        Log::Error("A sequence can't be added to itself.");
        return false;
    }
    if (tween->nested()) {
        Log::Error("A tween that is already in a sequence can't be added to another.");
        return false;
    }
    if (tween->started()) {
        Log::Error("A tween that has started can't be added to a sequence.");
        return false;
    }
    return Editable();
}

void SequenceCore::Add(float start, const std::shared_ptr<TweenCore>& tween) {
    tween->MarkNested();
    // upper_bound puts a tween after those with an equal start, which keeps the order of adding
    // that Traverse relies on.
    auto at = std::upper_bound(children_.begin(), children_.end(), start,
                               [](float s, const Child& c) { return s < c.start; });
    children_.insert(at, Child{start, tween});
    SetDuration(std::max(duration(), start + tween->NestedSpan()));
    lastStart_ = start;
}

bool SequenceCore::Append(const std::shared_ptr<TweenCore>& tween) {
    if (!Accepts(tween)) return false;
    Add(duration(), tween);
    return true;
}

bool SequenceCore::Join(const std::shared_ptr<TweenCore>& tween) {
    if (!Accepts(tween)) return false;
    // After AppendInterval this is the start of the interval: append 1 second, add a 2 second
    // interval, and a joined tween starts at 1, not 3.
    Add(lastStart_, tween);
    return true;
}

bool SequenceCore::Insert(float time, const std::shared_ptr<TweenCore>& tween) {
    if (!Accepts(tween)) return false;
    Add(std::max(time, 0.0f), tween);
    return true;
}

bool SequenceCore::AppendInterval(float seconds) {
    if (!Editable()) return false;
    lastStart_ = duration();
    SetDuration(duration() + std::max(seconds, 0.0f));
    return true;
}

bool SequenceCore::AppendCallback(Callback callback) { return InsertCallback(duration(), std::move(callback)); }

bool SequenceCore::InsertCallback(float time, Callback callback) {
    if (!Editable()) return false;
    time = std::max(time, 0.0f);
    auto at = std::upper_bound(timedCalls_.begin(), timedCalls_.end(), time,
                               [](float t, const TimedCallback& c) { return t < c.time; });
    timedCalls_.insert(at, TimedCallback{time, std::move(callback)});
    SetDuration(std::max(duration(), time));
    lastStart_ = time;
    return true;
}

void SequenceCore::Apply(float fromEased, float toEased, bool forward, CallbackQueue& q) {
    const float length = duration();
    // An ease that overshoots gives progress outside 0 to 1; with length 4, 1.1 becomes 4.4 and is
    // held at 4.
    float a = std::clamp(fromEased * length, 0.0f, length);
    float b = std::clamp(toEased * length, 0.0f, length);
    Traverse(a, b, forward, forward, q);
}

// Sweeps silently back to 0, which resets the children and rearms the callbacks at time 0 for the
// next loop.
void SequenceCore::JumpToLoopStart(CallbackQueue& q) { Traverse(duration(), 0.0f, false, false, q); }

void SequenceCore::JumpToLoopEnd(CallbackQueue& q) { Traverse(0.0f, duration(), true, false, q); }

void SequenceCore::Traverse(float from, float to, bool forward, bool fireCallbacks, CallbackQueue& q) {
    const float lo = std::min(from, to);
    const float hi = std::max(from, to);
    auto drive = [&](const Child& c) {
        const float span = c.tween->NestedSpan();
        // Overlap is tested, not the destination, so a child from 1 to 2 is still brought to its
        // end by a move from 0.5 to 3.
        if (c.start + span < lo || c.start > hi) return;
        c.tween->DriveFromParent(std::clamp(to - c.start, 0.0f, span), forward, q);
    };
    // Later elements are placed after earlier ones going forwards and before them going back, so
    // where two touch the same value the one nearer the destination wins.
    if (forward) {
        for (std::size_t i = 0; i < children_.size() && !killed(); ++i) drive(children_[i]);
    } else {
        for (std::size_t i = children_.size(); i-- > 0 && !killed();) drive(children_[i]);
    }
    if (killed()) return;
    if (fireCallbacks) {
        for (const TimedCallback& c : timedCalls_) {
            // Leaving out `from` stops a double call: with moves 1 to 2 and 2 to 3, a callback at
            // 2 fires in the first only.
            bool crossed = c.time > from && c.time <= to;
            bool atStart = c.time <= 0.0f && from <= 0.0f && !zeroFired_;
            if (crossed || atStart) q.Push(*this, c.callback);
        }
        zeroFired_ = true;
    }
    if (!forward && to <= 0.0f) zeroFired_ = false;
}

void SequenceCore::OnKilled(CallbackQueue& q) {
    for (const Child& c : children_) c.tween->Kill(q);
}

}  // namespace engine::tween
