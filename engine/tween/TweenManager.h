#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/FramePhase.h"
#include "engine/core/Object.h"
#include "engine/core/WorldSystem.h"
#include "engine/tween/CallbackQueue.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenPool.h"
#include "engine/tween/ValueTween.h"

namespace engine::core {
class World;
}

namespace engine::tween {

// The world's tweens: world.System<engine::tween::TweenManager>(). Each frame, in the tween phase
// (after LateUpdate), it advances every playing tween by the frame's scaled time, or by its real time
// for tweens set to SetUpdate(true).
//
// A new tween plays at once (Pause() it to wait) and first moves at the next tween step: one made in
// Update moves by that frame's time in the same frame; one made by a tween callback during the tween
// step first moves in the next frame. Its start value is read when it first moves, after its delay.
// Callbacks may start, kill or complete any tween, their own included.
class TweenManager final : public engine::core::WorldSystem {
public:
    static constexpr engine::core::FramePhase PHASE = engine::core::FramePhase::Tweens;

    explicit TweenManager(engine::core::World& world);
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    void Step(engine::core::World& world) override;

    // A tween of any value reachable through a getter and a setter (float, Vector2/3/4, Quaternion,
    // Color). Give it a target (SetTarget) when the accessors reach into a scene object.
    template <typename T>
    Tween To(std::type_identity_t<typename ValueTween<T>::Getter> getter,
             std::type_identity_t<typename ValueTween<T>::Setter> setter, T endValue, float duration) {
        auto core = std::allocate_shared<ValueTween<T>>(TweenPool::Allocator<ValueTween<T>>(pool_), std::move(getter),
                                                        std::move(setter), endValue, duration);
        Register(core);
        return Tween(core);
    }

    // An empty sequence, playing unless paused; see Sequence.
    Sequence CreateSequence();
    // Calls `callback` once `seconds` have passed (real seconds when ignoreTimeScale).
    Tween DelayedCall(float seconds, TweenCore::Callback callback, bool ignoreTimeScale = false);

    // Kill the live tweens (not those nested in sequences) whose target is `target`; returns how many.
    // OnComplete fires only with complete, after each is moved to its end.
    int Kill(const engine::core::Object& target, bool complete = false);
    template <typename T>
        requires std::is_base_of_v<engine::core::Object, T>
    int Kill(const T* target, bool complete = false) {
        return target ? Kill(static_cast<const engine::core::Object&>(*target), complete) : 0;
    }
    int KillKey(const void* key, bool complete = false);
    int KillAll(bool complete = false);
    // Whether a live tween (not nested) has this target; with onlyPlaying, one that is playing.
    bool IsTweening(const engine::core::Object& target, bool onlyPlaying = false) const;
    template <typename T>
        requires std::is_base_of_v<engine::core::Object, T>
    bool IsTweening(const T* target, bool onlyPlaying = false) const {
        return target && IsTweening(static_cast<const engine::core::Object&>(*target), onlyPlaying);
    }
    bool IsTweeningKey(const void* key, bool onlyPlaying = false) const;

    // Engine side: takes a new tween into the manager's care.
    void Register(const std::shared_ptr<TweenCore>& core);
    // Engine side: a tween's target changed from `before`, or the tween is going.
    void Reindex(TweenCore& core, const void* before);
    void Unindex(TweenCore& core, const void* key);

private:
    using Match = std::function<bool(const TweenCore&)>;
    // Whether kill and ask by target see the tween: alive, not nested, its target still there.
    static bool Live(const TweenCore& t) { return !t.killed() && !t.nested() && !t.TargetGone(); }
    std::vector<std::shared_ptr<TweenCore>> Matching(const Match& match) const;
    int KillAll(std::vector<std::shared_ptr<TweenCore>> found, bool complete);
    // Kills the tweens held in killing_ from `base` on, then gives that part of the list back.
    int KillFrom(std::size_t base, bool complete);
    // The list of one target's tweens, taken from the lists of targets gone when there is one.
    std::vector<TweenCore*>& TargetList(const void* key);

    std::vector<std::shared_ptr<TweenCore>> tweens_;
    // Made since the last step began; they join at the next one.
    std::vector<std::shared_ptr<TweenCore>> joining_;
    // The tweens of each target, in the order they joined (the order of tweens_ then joining_), so that
    // kill and ask by target look at that target's tweens only.
    using TargetIndex = std::unordered_map<const void*, std::vector<TweenCore*>>;
    static constexpr std::size_t TARGET_ROOM = 4;
    TargetIndex byTarget_;
    // Entries of targets that have no tween left, with the room of their lists, for the next targets.
    std::vector<TargetIndex::node_type> spareTargets_;
    // The tweens a kill by target found, one part per nested kill (a kill callback may kill more).
    std::vector<std::shared_ptr<TweenCore>> killing_;
    // Where the tweens' memory comes from; every block it gave out holds it, so it stays while any tween does.
    std::shared_ptr<TweenPool> pool_ = std::make_shared<TweenPool>();
    std::uint64_t lastSerial_ = 0;
    CallbackQueue stepCallbacks_;
};

}  // namespace engine::tween
