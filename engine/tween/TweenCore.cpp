/*
 * Runs the clock of a tween: works out the loop and local time to go to, shows the way there and
 * queues the callbacks it causes. Advance serves tweens stepped by the manager and DriveFromParent
 * those inside a sequence; both hand their result to MoveTo, which splits the way into one Segment
 * per loop, and Segment eases it and calls Apply. EnsureStarted must come before the first move,
 * since it reads the start values. Once killed_ is set nothing clears it.
 */
#include "engine/tween/TweenCore.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/tween/CallbackQueue.h"
#include "engine/tween/TweenManager.h"

namespace engine::tween {

namespace {

// Loops crossed in one move beyond this are skipped rather than played through one by one.
constexpr int MAX_LOOPS_PER_MOVE = 100;

float NonNegative(float v) { return v > 0.0f ? v : 0.0f; }  // also turns NaN into 0

}  // namespace

TweenCore::TweenCore(float duration) : duration_(NonNegative(duration)) {}

// The manager's index holds raw pointers, so a tween freed without being killed has to leave it
// here.
TweenCore::~TweenCore() {
    if (manager_ != nullptr && targetKey_ != nullptr) manager_->Unindex(*this, targetKey_);
}

void TweenCore::SetEase(Ease ease, float overshoot) {
    ease_ = ease;
    overshoot_ = overshoot;
}

void TweenCore::SetDelay(float seconds) {
    if (started_ || nested_) {
        engine::core::Log::Warning("A tween's delay can't change once it has started or joined a sequence.");
        return;
    }
    delay_ = NonNegative(seconds);
}

void TweenCore::SetLoops(int loops, LoopType type) {
    if (started_ || nested_) {
        engine::core::Log::Warning("A tween's loops can't change once it has started or joined a sequence.");
        return;
    }
    loops_ = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    loopType_ = type;
}

void TweenCore::SetTarget(engine::core::Object& target) {
    const void* before = targetKey_;
    targetKey_ = &target;
    target_.Reset(&target);
    watchesTarget_ = true;
    if (manager_ != nullptr) manager_->Reindex(*this, before);
}

void TweenCore::SetTargetKey(const void* key) {
    const void* before = targetKey_;
    targetKey_ = key;
    target_.Reset();
    // Were this left set, the emptied target_ would read as a freed object and the manager would
    // kill the tween on its next step.
    watchesTarget_ = false;
    if (manager_ != nullptr) manager_->Reindex(*this, before);
}

int TweenCore::completedLoops() const {
    // The end of a loop is kept as local_ == Span() and not as the start of the next, so it counts
    // as done: loop_ 1 at its end gives 2.
    bool loopDone = local_ >= Span();
    return loop_ + (loopDone ? 1 : 0);
}

float TweenCore::Elapsed(bool includeLoops) const {
    // For an instant tween local_ is a position from 0 to 1, not seconds.
    if (duration_ <= 0.0f) return 0.0f;
    return includeLoops ? static_cast<float>(loop_) * duration_ + local_ : local_;
}

float TweenCore::FullDuration(bool includeLoops) const {
    if (!includeLoops) return duration_;
    if (loops_ < 0) return std::numeric_limits<float>::infinity();
    return duration_ * static_cast<float>(loops_);
}

void TweenCore::EnsureStarted(CallbackQueue& q) {
    if (started_) return;
    started_ = true;
    Startup();
    q.Push(*this, callbacks.onStart);
}

void TweenCore::Advance(float dt, CallbackQueue& q) {
    if (killed_ || !playing_) return;
    if (backwards_) {
        StepBackwards(dt, q);
        return;
    }
    // Reached when PlayBackwards and then PlayForward are called on a finished tween before it
    // steps: it is still set to play but has nowhere to go.
    if (complete_) {
        playing_ = false;
        return;
    }
    if (delayElapsed_ < delay_) {
        // With a delay of 1, 0.9 already elapsed and a step of 0.25, the sum is 1.15 and 0.15 is
        // left to move the tween.
        delayElapsed_ += dt;
        if (delayElapsed_ < delay_) return;
        // What is left of this step after the delay already moves the tween.
        dt = delayElapsed_ - delay_;
        delayElapsed_ = delay_;
    }
    EnsureStarted(q);
    const float span = Span();
    int loop = loop_;
    float local = local_;
    bool finished = false;
    if (duration_ <= 0.0f) {
        // Instant: all its loops at once (endless ones cannot loop in no time, so they end too).
        loop = LastLoop();
        local = span;
        finished = true;
    } else {
        local += dt;
        if (local > span) {
            // With span 2, local 7 in loop 0 gives floor(5 / 2) = 2 whole loops past, so next is 3
            // and the local time is fmod(5, 2) = 1.
            float loopsPast = std::floor((local - span) / span);
            if (loopsPast > static_cast<float>(MAX_LOOPS_PER_MOVE)) loopsPast = static_cast<float>(MAX_LOOPS_PER_MOVE);
            int next = loop + 1 + static_cast<int>(loopsPast);
            if (loops_ >= 0 && next > loops_ - 1) {
                loop = loops_ - 1;
                local = span;
                finished = true;
            } else {
                local = std::fmod(local - span, span);
                loop = next;
            }
        } else if (local >= span && loops_ >= 0 && loop >= loops_ - 1) {
            // Landing exactly on the end finishes only the last loop; in an earlier one the tween
            // rests there and the next step crosses over.
            local = span;
            finished = true;
        }
    }
    MoveTo(loop, local, q);
    if (killed_) return;
    q.Push(*this, callbacks.onUpdate);
    if (finished) {
        // Set before the queue runs, so the callbacks already find the tween complete. Auto-kill
        // is queued last, behind onComplete.
        complete_ = true;
        playing_ = false;
        q.Push(*this, callbacks.onComplete);
        q.PushAutoKill(*this);
    }
}

void TweenCore::StepBackwards(float dt, CallbackQueue& q) {
    complete_ = false;
    if (!started_) {
        // Never moved, so it is at its start already: nothing to show, only the arrival to report.
        playing_ = false;
        q.Push(*this, callbacks.onRewind);
        return;
    }
    const float span = Span();
    int loop = loop_;
    float local = duration_ > 0.0f ? local_ - dt : 0.0f;
    if (duration_ <= 0.0f) loop = 0;
    if (local < 0.0f && loop > 0) {
        // With span 2, loop 3 and local -3, floor(3 / 2) = 1 gives previous = 1 and local = 2 -
        // fmod(3, 2) = 1, which is 3 seconds from the start either way.
        float loopsBefore = std::floor(-local / span);
        if (loopsBefore > static_cast<float>(MAX_LOOPS_PER_MOVE)) loopsBefore = static_cast<float>(MAX_LOOPS_PER_MOVE);
        int previous = loop - 1 - static_cast<int>(loopsBefore);
        if (previous < 0) {
            loop = 0;
            local = 0.0f;
        } else {
            loop = previous;
            local = span - std::fmod(-local, span);
        }
    }
    if (local < 0.0f) local = 0.0f;
    MoveTo(loop, local, q);
    if (killed_) return;
    q.Push(*this, callbacks.onUpdate);
    if (AtStart()) {
        playing_ = false;
        q.Push(*this, callbacks.onRewind);
    }
}

void TweenCore::Segment(int loop, float from, float to, CallbackQueue& q) {
    const float span = Span();
    float a = from / span;
    float b = to / span;
    bool forward = to >= from;
    // Odd yoyo loops run mirrored: going from 0 to a quarter of the span becomes 1 to 0.75, with
    // the direction turned round.
    if (loopType_ == LoopType::Yoyo && loop % 2 == 1) {
        a = 1.0f - a;
        b = 1.0f - b;
        forward = !forward;
    }
    Apply(Easing::Evaluate(ease_, a, overshoot_), Easing::Evaluate(ease_, b, overshoot_), forward, q);
}

// The starting point is read from loop_ and local_, so callers pass the new position and must not
// store it themselves first.
void TweenCore::MoveTo(int loop, float local, CallbackQueue& q) {
    const float span = Span();
    if (loop == loop_) {
        Segment(loop, local_, local, q);
    } else if (loop > loop_) {
        Segment(loop_, local_, span, q);
        int first = loop_ + 1;
        // Completing 1000 loops from loop 0 shows the rest of loop 0 and then loops 899 to 999;
        // those between are left out.
        if (loop - first > MAX_LOOPS_PER_MOVE) first = loop - MAX_LOOPS_PER_MOVE;
        for (int l = first; l <= loop && !killed_; ++l) {
            if (loopType_ == LoopType::Restart) JumpToLoopStart(q);
            Segment(l, 0.0f, l == loop ? local : span, q);
        }
    } else {
        Segment(loop_, local_, 0.0f, q);
        int last = loop_ - 1;
        if (last - loop > MAX_LOOPS_PER_MOVE) last = loop + MAX_LOOPS_PER_MOVE;
        for (int l = last; l >= loop && !killed_; --l) {
            if (loopType_ == LoopType::Restart) JumpToLoopEnd(q);
            Segment(l, span, l == loop ? local : 0.0f, q);
        }
    }
    loop_ = loop;
    local_ = local;
}

void TweenCore::Play() {
    if (killed_ || nested_) return;
    // A finished tween needs Restart, Rewind or PlayBackwards before it can move again.
    if (complete_ && !backwards_) return;
    playing_ = true;
}

void TweenCore::PlayForward() {
    if (killed_ || nested_) return;
    backwards_ = false;
    if (!complete_) playing_ = true;
}

void TweenCore::PlayBackwards() {
    if (killed_ || nested_) return;
    backwards_ = true;
    playing_ = true;
}

void TweenCore::Restart(bool includeDelay, CallbackQueue& q) {
    if (killed_ || nested_) return;
    // started_ stays set, so the start values are not read again and onStart does not fire a
    // second time.
    if (started_) MoveTo(0, 0.0f, q);
    delayElapsed_ = includeDelay ? 0.0f : delay_;
    complete_ = false;
    backwards_ = false;
    playing_ = true;
}

void TweenCore::Rewind(bool includeDelay, CallbackQueue& q) {
    if (killed_ || nested_) return;
    // Must be read before MoveTo, which puts the tween at its start.
    bool moved = started_ && !AtStart();
    if (started_) MoveTo(0, 0.0f, q);
    delayElapsed_ = includeDelay ? 0.0f : delay_;
    complete_ = false;
    backwards_ = false;
    playing_ = false;
    if (moved) q.Push(*this, callbacks.onRewind);
}

void TweenCore::Complete(CallbackQueue& q) {
    if (killed_ || nested_ || complete_) return;
    EnsureStarted(q);
    delayElapsed_ = delay_;
    // For endless loops LastLoop is the current loop, so the tween finishes at the end of the loop
    // it is in.
    MoveTo(LastLoop(), Span(), q);
    if (killed_) return;
    complete_ = true;
    playing_ = false;
    backwards_ = false;
    q.Push(*this, callbacks.onUpdate);
    q.Push(*this, callbacks.onComplete);
    q.PushAutoKill(*this);
}

void TweenCore::Kill(CallbackQueue& q) {
    if (killed_) return;
    // Set first, so a further Kill on the same tween returns at once.
    killed_ = true;
    playing_ = false;
    // Kill and ask by target see only live tweens: a dead one leaves its target's list now, and needs
    // its manager no more (it may outlive it).
    if (manager_ != nullptr && targetKey_ != nullptr) manager_->Unindex(*this, targetKey_);
    manager_ = nullptr;
    q.Push(*this, callbacks.onKill, true);
    OnKilled(q);
}

void TweenCore::MarkNested() {
    nested_ = true;
    // A sequence needs a finite span from each child to work out its own duration.
    if (loops_ < 0) {
        engine::core::Log::Warning("Endless loops can't play inside a sequence; the tween plays once.");
        loops_ = 1;
    }
}

// The delay counts once, not per loop: delay 0.5 and three loops of 2 seconds take 6.5.
float TweenCore::NestedSpan() const {
    int count = loops_ < 1 ? 1 : loops_;
    return delay_ + duration_ * static_cast<float>(count);
}

// Takes a place on the child's timeline, not a step, so the parent can jump anywhere and repeat a
// position.
void TweenCore::DriveFromParent(float time, bool forward, CallbackQueue& q) {
    if (killed_) return;
    float t = time - delay_;
    if (!started_) {
        // A nested tween first reads its start values when its sequence reaches it going forwards.
        if (!forward || t < 0.0f) return;
        EnsureStarted(q);
    }
    if (t < 0.0f) t = 0.0f;
    const int count = loops_ < 1 ? 1 : loops_;
    const float span = Span();
    int loop = 0;
    float local = 0.0f;
    if (duration_ <= 0.0f) {
        // Exactly at its delay, an instant tween shows its end going forwards and its start going
        // back.
        bool after = time > delay_ || (forward && time >= delay_);
        loop = after ? count - 1 : 0;
        local = after ? span : 0.0f;
    } else if (t >= duration_ * static_cast<float>(count)) {
        loop = count - 1;
        local = span;
    } else {
        loop = static_cast<int>(t / duration_);
        if (loop > count - 1) loop = count - 1;
        // With duration 2 and three loops, t = 5 is loop 2 at 1, while t = 4 comes out as loop 2
        // at 0 and is turned into loop 1 at 2.
        local = t - static_cast<float>(loop) * duration_;
        // A loop boundary shows the end of the loop before it.
        if (local <= 0.0f && loop > 0) {
            --loop;
            local = span;
        }
    }
    bool wasAtStart = AtStart();
    MoveTo(loop, local, q);
    if (killed_) return;
    q.Push(*this, callbacks.onUpdate);
    bool atEnd = loop == count - 1 && local >= span;
    // complete_ limits onComplete to one call per arrival, and leaving the end clears it for the
    // next pass. Auto-kill is not queued, so the sequence can play the child again.
    if (atEnd && forward && !complete_) {
        complete_ = true;
        q.Push(*this, callbacks.onComplete);
    } else if (!atEnd) {
        complete_ = false;
    }
    if (!forward && AtStart() && !wasAtStart) q.Push(*this, callbacks.onRewind);
}

}  // namespace engine::tween
