#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ITriggerListener.h"
#include "engine/physics/ShapeQueries.h"

namespace engine::physics {

using engine::core::Component;
using engine::core::GameObject;
using engine::core::Ref;
using engine::core::World;
using engine::math::Vector3;

namespace {

// Counts a callback in progress for as long as it runs, exceptions included.
struct DepthScope {
    explicit DepthScope(int& d) : depth(d) { ++depth; }
    ~DepthScope() { --depth; }
    DepthScope(const DepthScope&) = delete;
    DepthScope& operator=(const DepthScope&) = delete;
    int& depth;
};

struct FlagScope {
    explicit FlagScope(bool& f) : flag(f) { flag = true; }
    ~FlagScope() { flag = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;
    bool& flag;
};

bool IsFinite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

struct PhysicsWorld::StepEntry {
    Collider* collider;
    ColliderShape shape;
    Bounds box;
};

PhysicsWorld::PhysicsWorld(World& world) : world_(world) {}

PhysicsWorld::~PhysicsWorld() {
    for (Collider* c : colliders_) c->physics_ = nullptr;
}

void PhysicsWorld::ColliderAdded() {
    ++knownColliders_;
    if (colliders_.capacity() >= knownColliders_) return;
    std::size_t room = std::max<std::size_t>(64, knownColliders_ * 2);
    colliders_.reserve(room);
    stepEntries_.reserve(room);
}

PhysicsWorld::PairKey PhysicsWorld::KeyOf(const Collider& x, const Collider& y) {
    std::uint64_t a = x.GetInstanceID(), b = y.GetInstanceID();
    return a < b ? PairKey{a, b} : PairKey{b, a};
}

void PhysicsWorld::Register(Collider& collider) {
    if (collider.physics_ == this) return;
    collider.physics_ = this;
    colliders_.push_back(&collider);
}

void PhysicsWorld::Unregister(Collider& collider) {
    if (collider.physics_ != this) return;
    collider.physics_ = nullptr;
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), &collider), colliders_.end());
    std::uint64_t id = collider.GetInstanceID();
    std::vector<PairKey> keys;
    for (const auto& [key, pair] : pairs_)
        if (key.a == id || key.b == id) keys.push_back(key);
    for (const PairKey& key : keys) EndPair(key);
}

void PhysicsWorld::Forget(Collider& collider) {
    collider.physics_ = nullptr;
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), &collider), colliders_.end());
    std::uint64_t id = collider.GetInstanceID();
    std::erase_if(pairs_, [id](const auto& entry) { return entry.first.a == id || entry.first.b == id; });
}

bool PhysicsWorld::AreTouching(const Collider& a, const Collider& b) const {
    return pairs_.contains(KeyOf(a, b));
}

void PhysicsWorld::Step(World&) {
    using Entry = StepEntry;
    std::vector<Entry>& entries = stepEntries_;
    entries.clear();
    // Only a pair with a trigger in it counts: without any trigger nothing can overlap, and the solids
    // need not be worked out (every pair still open then ends below).
    bool anyTrigger = std::any_of(colliders_.begin(), colliders_.end(), [](const Collider* c) { return c->isTrigger; });
    for (Collider* c : colliders_) {
        if (!anyTrigger) break;
        ColliderShape shape = c->WorldShape();
        Bounds box = ShapeQueries::GetBounds(shape);
        // A placement gone to NaN or infinity overlaps nothing.
        if (!IsFinite(box.min()) || !IsFinite(box.max())) continue;
        entries.push_back({c, shape, box});
    }
    // Sweep along x: only boxes whose x ranges meet are tested further.
    std::sort(entries.begin(), entries.end(), [](const Entry& l, const Entry& r) {
        float lx = l.box.min().x, rx = r.box.min().x;
        if (lx != rx) return lx < rx;
        return l.collider->GetInstanceID() < r.collider->GetInstanceID();
    });
    std::vector<Overlap>& overlaps = overlaps_;
    overlaps.clear();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& ei = entries[i];
        float maxX = ei.box.max().x;
        for (std::size_t j = i + 1; j < entries.size() && entries[j].box.min().x <= maxX; ++j) {
            const Entry& ej = entries[j];
            if (!ei.collider->isTrigger && !ej.collider->isTrigger) continue;
            if (&ei.collider->gameObject() == &ej.collider->gameObject()) continue;
            if (!ei.box.Intersects(ej.box) || !ShapeQueries::Overlap(ei.shape, ej.shape)) continue;
            PairKey key = KeyOf(*ei.collider, *ej.collider);
            bool iFirst = key.a == ei.collider->GetInstanceID();
            overlaps.push_back({key, iFirst ? ei.collider : ej.collider, iFirst ? ej.collider : ei.collider});
        }
    }
    std::sort(overlaps.begin(), overlaps.end(), [](const Overlap& l, const Overlap& r) { return l.key < r.key; });

    // What changed since the last step, decided before any message can change it.
    std::vector<PairKey>& ended = ended_;
    ended.clear();
    for (const auto& [key, pair] : pairs_) {
        auto it = std::lower_bound(overlaps.begin(), overlaps.end(), key,
                                   [](const Overlap& o, const PairKey& k) { return o.key < k; });
        if (it == overlaps.end() || it->key != key) ended.push_back(key);
    }
    std::vector<const Overlap*>& started = started_;
    started.clear();
    for (const Overlap& o : overlaps)
        if (!pairs_.contains(o.key)) started.push_back(&o);

    for (const PairKey& key : ended) EndPair(key);
    for (const Overlap* o : started) {
        Collider* a = o->a.get();
        Collider* b = o->b.get();
        // Messages so far may have switched either off; a pair switched off and on again waits a step.
        if (a == nullptr || b == nullptr || a->physics_ != this || b->physics_ != this) continue;
        if (pairs_.contains(o->key)) continue;
        BeginPair(o->key, *a, *b);
    }
    // The lists keep their room for the next step, not their handles.
    started.clear();
    overlaps.clear();
}

std::vector<PhysicsWorld::Listener> PhysicsWorld::ListenersOf(const GameObject& object) {
    std::vector<Listener> out;
    for (const auto& c : object.components())
        if (auto* l = dynamic_cast<ITriggerListener*>(c.get())) out.push_back({Ref<Component>(c.get()), l});
    return out;
}

bool PhysicsWorld::CanReceive(const Listener& l) const {
    if (world_.tearingDown()) return false;
    Component* c = l.component.get();
    if (c == nullptr) return false;
    // Its object's destroy hooks are running: it is going, whatever state it still shows.
    if (c->gameObject().destroyHooksRun()) return false;
    // Its own destroy hooks have run; one merely switched off still hears.
    if (c->destroyed()) return false;
    return true;
}

PhysicsWorld::Pair* PhysicsWorld::FindPair(const PairKey& key, std::uint64_t serial) {
    auto it = pairs_.find(key);
    return it != pairs_.end() && it->second.serial == serial ? &it->second : nullptr;
}

void PhysicsWorld::BeginPair(const PairKey& key, Collider& a, Collider& b) {
    std::uint64_t serial = nextSerial_++;
    Pair& fresh = pairs_[key];
    fresh.serial = serial;
    fresh.a = &a;
    fresh.b = &b;
    for (int side = 0; side < 2; ++side) {
        Pair* pair = FindPair(key, serial);
        if (pair == nullptr) return;
        Collider* self = (side == 0 ? pair->a : pair->b).get();
        if (self == nullptr) return;
        std::vector<Listener> listeners = ListenersOf(self->gameObject());
        for (const Listener& l : listeners) {
            // Re-checked before every call: the previous one may have ended the pair.
            pair = FindPair(key, serial);
            if (pair == nullptr) return;
            Collider* other = (side == 0 ? pair->b : pair->a).get();
            if (other == nullptr) return;
            if (!CanReceive(l)) continue;
            (side == 0 ? pair->enteredA : pair->enteredB).push_back(l);
            {
                DepthScope scope(callbackDepth_);
                l.listener->OnTriggerEnter(*other);
            }
            DrainExits();
        }
    }
}

void PhysicsWorld::EndPair(const PairKey& key) {
    auto it = pairs_.find(key);
    if (it == pairs_.end()) return;
    Pair pair = std::move(it->second);
    pairs_.erase(it);
    if (world_.tearingDown()) return;
    pendingExits_.push_back(std::move(pair));
    DrainExits();
}

void PhysicsWorld::DrainExits() {
    // Inside a message the exits wait until it returns; the outermost drain sends them all.
    if (draining_ || callbackDepth_ > 0) return;
    FlagScope scope(draining_);
    while (!pendingExits_.empty()) {
        Pair pair = std::move(pendingExits_.front());
        pendingExits_.pop_front();
        DeliverExits(pair);
    }
}

void PhysicsWorld::DeliverExits(const Pair& pair) {
    for (int side = 0; side < 2; ++side) {
        for (const Listener& l : side == 0 ? pair.enteredA : pair.enteredB) {
            Collider* other = (side == 0 ? pair.b : pair.a).get();
            if (other == nullptr || !CanReceive(l)) continue;
            DepthScope scope(callbackDepth_);
            l.listener->OnTriggerExit(*other);
        }
    }
}

bool PhysicsWorld::Accepts(const Collider& c, int layerMask, QueryTriggerInteraction q) const {
    if (!LayerMask(layerMask).Contains(c.layer())) return false;
    if (!c.isTrigger) return true;
    if (q == QueryTriggerInteraction::UseGlobal) return queriesHitTriggers;
    return q == QueryTriggerInteraction::Collide;
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                           QueryTriggerInteraction q) const {
    bool found = false;
    RaycastHit best;
    for (Collider* c : colliders_) {
        if (!Accepts(*c, layerMask, q)) continue;
        RaycastHit h;
        if (!ShapeQueries::Raycast(c->WorldShape(), ray, maxDistance, h)) continue;
        // Equal distances: the collider that joined first wins.
        if (found && !(h.distance < best.distance)) continue;
        h.collider = c;
        best = h;
        found = true;
    }
    if (found) hit = best;
    return found;
}

bool PhysicsWorld::Raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction q) const {
    RaycastHit ignored;
    return Raycast(ray, ignored, maxDistance, layerMask, q);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                                 QueryTriggerInteraction q) const {
    std::vector<RaycastHit> hits;
    for (Collider* c : colliders_) {
        if (!Accepts(*c, layerMask, q)) continue;
        RaycastHit h;
        if (!ShapeQueries::Raycast(c->WorldShape(), ray, maxDistance, h)) continue;
        h.collider = c;
        hits.push_back(h);
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& l, const RaycastHit& r) { return l.distance < r.distance; });
    return hits;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 center, float radius, int layerMask,
                                                   QueryTriggerInteraction q) const {
    std::vector<Collider*> out;
    if (!(radius >= 0.0f) || !IsFinite(center)) return out;
    ColliderShape ball = ColliderShape::Sphere(center, radius);
    for (Collider* c : colliders_)
        if (Accepts(*c, layerMask, q) && ShapeQueries::Overlap(ball, c->WorldShape())) out.push_back(c);
    return out;
}

}  // namespace engine::physics
