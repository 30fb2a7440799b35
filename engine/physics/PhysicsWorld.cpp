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
    // Listener lists for the pairs it may take part in, made now rather than when they begin (as many
    // as two per collider there is, which the lists of pairs that ended count towards).
    for (int i = 0; i < 2 && spareLists_.size() < 2 * knownColliders_; ++i) {
        std::vector<Listener> list;
        list.reserve(2);
        spareLists_.push_back(std::move(list));
    }
    if (colliders_.capacity() >= knownColliders_) return;
    std::size_t room = std::max<std::size_t>(64, knownColliders_ * 2);
    colliders_.reserve(room);
    stepEntries_.reserve(room);
    // Pairs come and go by the dozen in a fight; this much room spares the first steps their growing.
    overlaps_.reserve(room * 2);
    ended_.reserve(room * 2);
    started_.reserve(room * 2);
    pairs_.reserve(room * 2);
    pendingExits_.reserve(room);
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
    // Ending a pair may send exits whose listeners switch other colliders off: those take their keys
    // after this one's and give them back before this loop goes on.
    const std::size_t base = leavingKeys_.size();
    for (const Pair& pair : pairs_)
        if (pair.key.a == id || pair.key.b == id) leavingKeys_.push_back(pair.key);
    const std::size_t end = leavingKeys_.size();
    for (std::size_t i = base; i < end; ++i) EndPair(leavingKeys_[i]);
    leavingKeys_.resize(base);
}

void PhysicsWorld::Forget(Collider& collider) {
    collider.physics_ = nullptr;
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), &collider), colliders_.end());
    std::uint64_t id = collider.GetInstanceID();
    for (Pair& pair : pairs_)
        if (pair.key.a == id || pair.key.b == id) GiveBack(pair);
    std::erase_if(pairs_, [id](const Pair& pair) { return pair.key.a == id || pair.key.b == id; });
}

bool PhysicsWorld::AreTouching(const Collider& a, const Collider& b) const { return HasPair(KeyOf(a, b)); }

std::vector<PhysicsWorld::Pair>::iterator PhysicsWorld::PairAt(const PairKey& key) {
    return std::lower_bound(pairs_.begin(), pairs_.end(), key,
                            [](const Pair& p, const PairKey& k) { return p.key < k; });
}

bool PhysicsWorld::HasPair(const PairKey& key) const {
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key,
                               [](const Pair& p, const PairKey& k) { return p.key < k; });
    return it != pairs_.end() && it->key == key;
}

std::vector<PhysicsWorld::Listener> PhysicsWorld::TakeList() {
    if (spareLists_.empty()) return {};
    std::vector<Listener> list = std::move(spareLists_.back());
    spareLists_.pop_back();
    return list;
}

void PhysicsWorld::GiveBack(Pair& pair) {
    for (auto* list : {&pair.enteredA, &pair.enteredB}) {
        list->clear();
        if (list->capacity() > 0) spareLists_.push_back(std::move(*list));
    }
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
    for (const Pair& pair : pairs_) {
        const PairKey& key = pair.key;
        auto it = std::lower_bound(overlaps.begin(), overlaps.end(), key,
                                   [](const Overlap& o, const PairKey& k) { return o.key < k; });
        if (it == overlaps.end() || it->key != key) ended.push_back(key);
    }
    std::vector<const Overlap*>& started = started_;
    started.clear();
    for (const Overlap& o : overlaps)
        if (!HasPair(o.key)) started.push_back(&o);

    for (const PairKey& key : ended) EndPair(key);
    for (const Overlap* o : started) {
        Collider* a = o->a.get();
        Collider* b = o->b.get();
        // Messages so far may have switched either off; a pair switched off and on again waits a step.
        if (a == nullptr || b == nullptr || a->physics_ != this || b->physics_ != this) continue;
        if (HasPair(o->key)) continue;
        BeginPair(o->key, *a, *b);
    }
    // The lists keep their room for the next step, not their handles.
    started.clear();
    overlaps.clear();
}

void PhysicsWorld::ListenersOf(const GameObject& object, std::vector<Listener>& out) const {
    out.clear();
    for (const auto& c : object.components())
        if (auto* l = dynamic_cast<ITriggerListener*>(c.get())) out.push_back({Ref<Component>(c.get()), l});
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
    auto it = PairAt(key);
    return it != pairs_.end() && it->key == key && it->serial == serial ? &*it : nullptr;
}

void PhysicsWorld::BeginPair(const PairKey& key, Collider& a, Collider& b) {
    std::uint64_t serial = nextSerial_++;
    auto at = PairAt(key);
    if (at == pairs_.end() || at->key != key) {
        at = pairs_.insert(at, Pair{});
        at->key = key;
        at->enteredA = TakeList();
        at->enteredB = TakeList();
    }
    Pair& fresh = *at;
    fresh.serial = serial;
    fresh.a = &a;
    fresh.b = &b;
    for (int side = 0; side < 2; ++side) {
        Pair* pair = FindPair(key, serial);
        if (pair == nullptr) return;
        Collider* self = (side == 0 ? pair->a : pair->b).get();
        if (self == nullptr) return;
        // Enters are sent from Step only, never from inside one another, so one list serves them all.
        std::vector<Listener>& listeners = receivers_;
        ListenersOf(self->gameObject(), listeners);
        for (std::size_t i = 0; i < listeners.size(); ++i) {
            const Listener l = listeners[i];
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
    auto it = PairAt(key);
    if (it == pairs_.end() || it->key != key) return;
    Pair pair = std::move(*it);
    pairs_.erase(it);
    if (world_.tearingDown()) return;
    pendingExits_.push_back(std::move(pair));
    DrainExits();
}

void PhysicsWorld::DrainExits() {
    // Inside a message the exits wait until it returns; the outermost drain sends them all.
    if (draining_ || callbackDepth_ > 0) return;
    FlagScope scope(draining_);
    while (nextExit_ < pendingExits_.size()) {
        // Taken out first: its listeners may end more pairs, which join the end of the queue.
        Pair pair = std::move(pendingExits_[nextExit_++]);
        DeliverExits(pair);
        GiveBack(pair);
    }
    pendingExits_.clear();
    nextExit_ = 0;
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
