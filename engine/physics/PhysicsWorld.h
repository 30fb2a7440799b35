#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/FramePhase.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"
#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

namespace engine::core {
class Component;
class GameObject;
class World;
}  // namespace engine::core

namespace engine::physics {

class Collider;
class ITriggerListener;

// The physics of one world: the colliders that are enabled on active objects, their trigger
// overlaps, and the queries (ray casts, overlap tests).
//
// Trigger messages. Each step (at the start of the frame, so for the placements the previous frame
// ended with) finds every overlapping pair of colliders on different objects of which at least one is
// a trigger, and compares with the pairs of the step before: pairs that stopped overlapping get their
// exits first, then new pairs get their enters, in the order of the colliders' instance ids. A message
// goes to every component implementing ITriggerListener on the collider's own object (not its
// parents; the lower-id collider's object first), with the other collider as argument. The step runs
// every frame, also while the time scale is 0.
//
// Colliders leaving. A collider that is disabled, deactivated or destroyed sends the exits of all its
// pairs from its OnDisable, at once. When that happens inside a trigger message, the exits follow as
// soon as that message returns, before any other message: no listener is re-entered from its own
// callback. An exit goes exactly to the listeners that received the pair's enter, so a pair never has
// two exits, and no listener gets an exit without its enter. Listeners whose destroy hooks are running
// get nothing more; while the world is torn down no message is sent.
class PhysicsWorld : public engine::core::WorldSystem {
public:
    using Vector3 = engine::math::Vector3;
    using Ray = engine::math::Ray;

    static constexpr engine::core::FramePhase PHASE = engine::core::FramePhase::Physics;

    explicit PhysicsWorld(engine::core::World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void Step(engine::core::World& world) override;

    // Whether ray casts and overlap tests report triggers when a query says UseGlobal.
    bool queriesHitTriggers = true;

    // The nearest collider the ray enters within maxDistance. Colliders the ray starts inside are not hit.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = engine::math::Mathf::Infinity,
                 int layerMask = LayerMask::DefaultRaycastLayers,
                 QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal) const;
    bool Raycast(const Ray& ray, float maxDistance = engine::math::Mathf::Infinity,
                 int layerMask = LayerMask::DefaultRaycastLayers,
                 QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal) const;
    // Every collider the ray enters within maxDistance, nearest first.
    std::vector<RaycastHit> RaycastAll(
        const Ray& ray, float maxDistance = engine::math::Mathf::Infinity,
        int layerMask = LayerMask::DefaultRaycastLayers,
        QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal) const;
    // The colliders touching or inside the ball, in the order they joined physics.
    std::vector<Collider*> OverlapSphere(
        Vector3 center, float radius, int layerMask = LayerMask::AllLayers,
        QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal) const;

    // The colliders taking part now, in the order they joined.
    const std::vector<Collider*>& colliders() const { return colliders_; }
    // Whether the two have had their enter and not yet their exit.
    bool AreTouching(const Collider& a, const Collider& b) const;
    std::size_t touchingPairCount() const { return pairs_.size(); }

    // Collider side.
    void Register(Collider& collider);
    // Leaves physics, sending the exits of its pairs.
    void Unregister(Collider& collider);
    // Drops a collider that is being freed without having left (no messages).
    void Forget(Collider& collider);
    // Colliders added to and freed from the world's objects; room is kept for all of them.
    void ColliderAdded();
    void ColliderGone() { --knownColliders_; }

private:
    struct PairKey {
        std::uint64_t a;
        std::uint64_t b;
        auto operator<=>(const PairKey&) const = default;
    };
    struct Listener {
        engine::core::Ref<engine::core::Component> component;
        ITriggerListener* listener;
    };
    struct Pair {
        PairKey key;
        std::uint64_t serial = 0;
        engine::core::Ref<Collider> a;
        engine::core::Ref<Collider> b;
        // Who received the enter, and so gets the exit.
        std::vector<Listener> enteredA;
        std::vector<Listener> enteredB;
    };

    // What one step works with: each collider's solid and box, and the overlapping pairs found. Kept
    // between steps so that a steady frame allocates nothing.
    struct StepEntry;
    struct Overlap {
        PairKey key;
        engine::core::Ref<Collider> a;
        engine::core::Ref<Collider> b;
    };

    static PairKey KeyOf(const Collider& x, const Collider& y);
    bool Accepts(const Collider& c, int layerMask, QueryTriggerInteraction q) const;
    void ListenersOf(const engine::core::GameObject& object, std::vector<Listener>& out) const;
    bool CanReceive(const Listener& l) const;
    // The pair of the key, or where it would go; pairs stay sorted by key.
    std::vector<Pair>::iterator PairAt(const PairKey& key);
    bool HasPair(const PairKey& key) const;
    Pair* FindPair(const PairKey& key, std::uint64_t serial);
    // A listener list with room from earlier pairs, and giving one back.
    std::vector<Listener> TakeList();
    void GiveBack(Pair& pair);
    void BeginPair(const PairKey& key, Collider& a, Collider& b);
    void EndPair(const PairKey& key);
    void DrainExits();
    void DeliverExits(const Pair& pair);

    engine::core::World& world_;
    std::vector<Collider*> colliders_;
    // The touching pairs, sorted by key. A flat list: a steady frame adds and ends pairs without
    // allocating, and the order is the key order the messages follow.
    std::vector<Pair> pairs_;
    // Pairs that ended and whose exits are still to be sent, first from `nextExit_` on.
    std::vector<Pair> pendingExits_;
    std::size_t nextExit_ = 0;
    // Listener lists of pairs gone, emptied, with their room.
    std::vector<std::vector<Listener>> spareLists_;
    // Receivers of the object whose enters are being sent.
    std::vector<Listener> receivers_;
    // The keys of the colliders leaving, one part per nested Unregister.
    std::vector<PairKey> leavingKeys_;
    std::uint64_t nextSerial_ = 1;
    int callbackDepth_ = 0;
    bool draining_ = false;
    std::size_t knownColliders_ = 0;
    std::vector<StepEntry> stepEntries_;
    std::vector<Overlap> overlaps_;
    std::vector<PairKey> ended_;
    std::vector<const Overlap*> started_;
};

}  // namespace engine::physics
