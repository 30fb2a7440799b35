/*
 * Forwards each call on a handle to its tween through Live, so a handle whose tween is gone
 * answers false or zero and ignores changes. The operations that move or kill the tween at once
 * give the core a local CallbackQueue and run it after the core has returned, so callbacks find
 * the tween in its new state. The local shared pointer keeps the tween in existence until they are
 * done.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/CallbackQueue.h"

namespace engine::tween {

// Locking alone is not enough, since a killed tween stays in memory while the manager's list or a
// running step still holds it.
std::shared_ptr<TweenCore> Tween::Live() const {
    auto core = core_.lock();
    return core && !core->killed() ? core : nullptr;
}

bool Tween::IsPlaying() const {
    auto core = Live();
    // The complete test matters for nested tweens: DriveFromParent marks them complete at their
    // end but leaves their playing flag set.
    return core && core->playing() && !core->complete();
}

bool Tween::IsComplete() const {
    auto core = Live();
    return core && core->complete();
}

bool Tween::IsBackwards() const {
    auto core = Live();
    return core && core->backwards();
}

float Tween::Elapsed(bool includeLoops) const {
    auto core = Live();
    return core ? core->Elapsed(includeLoops) : 0.0f;
}

float Tween::Duration(bool includeLoops) const {
    auto core = Live();
    return core ? core->FullDuration(includeLoops) : 0.0f;
}

int Tween::CompletedLoops() const {
    auto core = Live();
    return core ? core->completedLoops() : 0;
}

Tween& Tween::SetEase(Ease ease, float overshoot) {
    if (auto core = Live()) core->SetEase(ease, overshoot);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (auto core = Live()) core->SetDelay(seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto core = Live()) core->SetLoops(loops, type);
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    if (auto core = Live()) core->SetAutoKill(autoKill);
    return *this;
}

Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    if (auto core = Live()) core->SetIgnoreTimeScale(ignoreTimeScale);
    return *this;
}

Tween& Tween::SetTarget(engine::core::Object& target) {
    if (auto core = Live()) core->SetTarget(target);
    return *this;
}

Tween& Tween::SetTargetKey(const void* key) {
    if (auto core = Live()) core->SetTargetKey(key);
    return *this;
}

Tween& Tween::From() {
    auto core = Live();
    // The base SwapToFrom refuses, so calling this on a sequence logs the error; a handle without
    // a live tween stays silent.
    if (core && !core->SwapToFrom())
        engine::core::Log::Error("Only a value tween that has not started can be turned into a from tween.");
    return *this;
}

Tween& Tween::OnStart(Callback callback) {
    if (auto core = Live()) core->callbacks.onStart = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(Callback callback) {
    if (auto core = Live()) core->callbacks.onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(Callback callback) {
    if (auto core = Live()) core->callbacks.onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnRewind(Callback callback) {
    if (auto core = Live()) core->callbacks.onRewind = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(Callback callback) {
    if (auto core = Live()) core->callbacks.onKill = std::move(callback);
    return *this;
}

void Tween::Play() {
    if (auto core = Live()) core->Play();
}

void Tween::Pause() {
    // TweenCore::Pause has no nested test of its own, unlike Play, so it is made here.
    if (auto core = Live(); core && !core->nested()) core->Pause();
}

void Tween::PlayForward() {
    if (auto core = Live()) core->PlayForward();
}

void Tween::PlayBackwards() {
    if (auto core = Live()) core->PlayBackwards();
}

void Tween::Restart(bool includeDelay) {
    auto core = Live();
    if (!core) return;
    CallbackQueue q;
    core->Restart(includeDelay, q);
    q.Run();
}

void Tween::Rewind(bool includeDelay) {
    auto core = Live();
    if (!core) return;
    CallbackQueue q;
    core->Rewind(includeDelay, q);
    q.Run();
}

void Tween::Complete() {
    auto core = Live();
    if (!core) return;
    CallbackQueue q;
    core->Complete(q);
    q.Run();
}

void Tween::Kill(bool complete) {
    auto core = Live();
    // The nested test belongs to the handle, because the core's own Kill must work on nested
    // tweens when their sequence is killed.
    if (!core || core->nested()) return;
    CallbackQueue q;
    if (complete) {
        // Does nothing on a tween that is already complete, so its completion callbacks are not
        // repeated.
        core->Complete(q);
        // The completion callbacks run before the kill, so they see a live tween.
        q.Run();
    }
    // If a callback or auto-kill has already killed the tween, this returns at once and onKill is
    // not queued twice.
    core->Kill(q);
    q.Run();
}

}  // namespace engine::tween
