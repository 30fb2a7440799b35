#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/tween/CallbackQueue.h"
#include "engine/tween/SequenceCore.h"

namespace engine::tween {

TweenManager::TweenManager(engine::core::World&) {}

TweenManager::~TweenManager() {
    // Moved out first: freeing a tween frees its callbacks' captures, which must see an empty manager.
    auto tweens = std::move(tweens_);
    auto joining = std::move(joining_);
    tweens_.clear();
    joining_.clear();
}

void TweenManager::Register(const std::shared_ptr<TweenCore>& core) { joining_.push_back(core); }

Sequence TweenManager::CreateSequence() {
    auto core = std::make_shared<SequenceCore>();
    Register(core);
    return Sequence(core);
}

Tween TweenManager::DelayedCall(float seconds, std::function<void()> callback, bool ignoreTimeScale) {
    Sequence s = CreateSequence();
    s.AppendInterval(seconds).AppendCallback(std::move(callback));
    s.SetUpdate(ignoreTimeScale);
    return s;
}

void TweenManager::Step(engine::core::World& world) {
    for (auto& t : joining_) tweens_.push_back(std::move(t));
    joining_.clear();
    const float scaled = world.time().deltaTime;
    const float unscaled = world.time().unscaledDeltaTime;
    // Index loop over a list nothing is added to while it runs (new tweens go to joining_); each tween
    // is held while its callbacks run, so killing it there frees nothing under our feet.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        std::shared_ptr<TweenCore> t = tweens_[i];
        if (t->killed() || t->nested()) continue;
        CallbackQueue q;
        if (t->TargetGone()) t->Kill(q);
        else t->Advance(t->ignoreTimeScale() ? unscaled : scaled, q);
        q.Run();
    }
    std::erase_if(tweens_, [](const std::shared_ptr<TweenCore>& t) { return t->killed() || t->nested(); });
}

std::vector<std::shared_ptr<TweenCore>> TweenManager::Matching(const Match& match) const {
    std::vector<std::shared_ptr<TweenCore>> out;
    for (const auto* list : {&tweens_, &joining_})
        for (const auto& t : *list)
            if (!t->killed() && !t->nested() && !t->TargetGone() && match(*t)) out.push_back(t);
    return out;
}

int TweenManager::KillMatching(const Match& match, bool complete) {
    // Collected first: the kill callbacks may start or kill tweens.
    auto found = Matching(match);
    int killed = 0;
    for (auto& t : found) {
        if (t->killed()) continue;
        Tween(t).Kill(complete);
        ++killed;
    }
    return killed;
}

bool TweenManager::AnyMatching(const Match& match, bool onlyPlaying) const {
    for (const auto& t : Matching(match))
        if (!onlyPlaying || (t->playing() && !t->complete())) return true;
    return false;
}

int TweenManager::Kill(const engine::core::Object& target, bool complete) { return KillKey(&target, complete); }

int TweenManager::KillKey(const void* key, bool complete) {
    if (key == nullptr) return 0;
    return KillMatching([key](const TweenCore& t) { return t.targetKey() == key; }, complete);
}

int TweenManager::KillAll(bool complete) {
    return KillMatching([](const TweenCore&) { return true; }, complete);
}

bool TweenManager::IsTweening(const engine::core::Object& target, bool onlyPlaying) const {
    return IsTweeningKey(&target, onlyPlaying);
}

bool TweenManager::IsTweeningKey(const void* key, bool onlyPlaying) const {
    if (key == nullptr) return false;
    return AnyMatching([key](const TweenCore& t) { return t.targetKey() == key; }, onlyPlaying);
}

}  // namespace engine::tween
