#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/tween/CallbackQueue.h"
#include "engine/tween/SequenceCore.h"

namespace engine::tween {

TweenManager::TweenManager(engine::core::World&) {}

TweenManager::~TweenManager() {
    // Tweens may outlive the manager (a callback elsewhere holding one): they forget it first.
    for (auto& [key, cores] : byTarget_)
        for (TweenCore* core : cores) core->manager_ = nullptr;
    byTarget_.clear();
    for (const auto* list : {&tweens_, &joining_})
        for (const auto& t : *list) t->manager_ = nullptr;
    // Moved out first: freeing a tween frees its callbacks' captures, which must see an empty manager.
    auto tweens = std::move(tweens_);
    auto joining = std::move(joining_);
    tweens_.clear();
    joining_.clear();
}

void TweenManager::Register(const std::shared_ptr<TweenCore>& core) {
    core->manager_ = this;
    core->serial_ = ++lastSerial_;
    joining_.push_back(core);
    if (core->targetKey() != nullptr) Reindex(*core, nullptr);
}

void TweenManager::Unindex(TweenCore& core, const void* key) {
    if (key == nullptr) return;
    auto it = byTarget_.find(key);
    if (it == byTarget_.end()) return;
    std::erase(it->second, &core);
    if (it->second.empty()) spareTargets_.push_back(byTarget_.extract(it));
}

std::vector<TweenCore*>& TweenManager::TargetList(const void* key) {
    if (auto it = byTarget_.find(key); it != byTarget_.end()) return it->second;
    if (spareTargets_.empty()) {
        // Room for a few tweens at once (a move with a fade, a pulse with its colour), once per entry.
        std::vector<TweenCore*>& fresh = byTarget_[key];
        fresh.reserve(TARGET_ROOM);
        return fresh;
    }
    TargetIndex::node_type node = std::move(spareTargets_.back());
    spareTargets_.pop_back();
    node.key() = key;
    return byTarget_.insert(std::move(node)).position->second;
}

void TweenManager::Reindex(TweenCore& core, const void* before) {
    Unindex(core, before);
    if (core.targetKey() == nullptr) return;
    std::vector<TweenCore*>& cores = TargetList(core.targetKey());
    // Usually the newest of its target; one given its target late goes to its place by age.
    auto at = cores.end();
    while (at != cores.begin() && (*(at - 1))->serial_ > core.serial_) --at;
    cores.insert(at, &core);
}

Sequence TweenManager::CreateSequence() {
    auto core = std::allocate_shared<SequenceCore>(TweenPool::Allocator<SequenceCore>(pool_));
    Register(core);
    return Sequence(core);
}

Tween TweenManager::DelayedCall(float seconds, TweenCore::Callback callback, bool ignoreTimeScale) {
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
        // One queue for the whole step, emptied after each tween: it keeps its room from frame to frame.
        CallbackQueue& q = stepCallbacks_;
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
            if (Live(*t) && match(*t)) out.push_back(t);
    return out;
}

int TweenManager::KillAll(std::vector<std::shared_ptr<TweenCore>> found, bool complete) {
    // Collected first: the kill callbacks may start or kill tweens.
    int killed = 0;
    for (auto& t : found) {
        if (t->killed()) continue;
        Tween(t).Kill(complete);
        ++killed;
    }
    return killed;
}

int TweenManager::Kill(const engine::core::Object& target, bool complete) { return KillKey(&target, complete); }

int TweenManager::KillKey(const void* key, bool complete) {
    if (key == nullptr) return 0;
    auto it = byTarget_.find(key);
    if (it == byTarget_.end()) return 0;
    const std::size_t base = killing_.size();
    for (TweenCore* core : it->second)
        if (std::shared_ptr<TweenCore> held = core->weak_from_this().lock(); held && Live(*core))
            killing_.push_back(std::move(held));
    return killing_.size() == base ? 0 : KillFrom(base, complete);
}

int TweenManager::KillFrom(std::size_t base, bool complete) {
    // Collected first: the kill callbacks may start or kill tweens, nested kills by target included,
    // which add their part after this one and give it back before this loop goes on.
    int killed = 0;
    const std::size_t end = killing_.size();
    for (std::size_t i = base; i < end; ++i) {
        std::shared_ptr<TweenCore> t = killing_[i];
        if (t->killed()) continue;
        Tween(t).Kill(complete);
        ++killed;
    }
    // Let go in the order they were found, as a list of them going out of scope would.
    for (std::size_t i = base; i < end; ++i) killing_[i].reset();
    killing_.resize(base);
    return killed;
}

int TweenManager::KillAll(bool complete) {
    return KillAll(Matching([](const TweenCore&) { return true; }), complete);
}

bool TweenManager::IsTweening(const engine::core::Object& target, bool onlyPlaying) const {
    return IsTweeningKey(&target, onlyPlaying);
}

bool TweenManager::IsTweeningKey(const void* key, bool onlyPlaying) const {
    if (key == nullptr) return false;
    auto it = byTarget_.find(key);
    if (it == byTarget_.end()) return false;
    for (const TweenCore* core : it->second)
        if (Live(*core) && (!onlyPlaying || (core->playing() && !core->complete()))) return true;
    return false;
}

}  // namespace engine::tween
