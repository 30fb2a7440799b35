/*
 * Lends out follower objects and takes them back for reuse, with one pool per template name.
 * GetFollowerObject takes a follower from its template's pool, points it at the target and
 * activates it; ReturnFollowerObject finds the pool again from the follower's own name, so a
 * follower must not be renamed while in use. The idle set holds the ids of followers lying in a
 * pool and is what catches a double return.
 */
#include "tarvix/UI/FollowerPool.h"

#include "engine/core/Log.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/World.h"
#include "kestrune/UI/FloatingText/CanvasFollower.h"
#include "kestrune/UI/FloatingText/IResetable.h"

namespace Tarvix::UI {

using engine::core::GameObject;
using engine::core::Ref;
using Kestrune::UI::FloatingText::CanvasFollower;

FollowerPool::FollowerPool(const FollowerPool& other)
    : SceneSingleton(other), poolSize(other.poolSize), followerTemplates(other.followerTemplates) {}

void FollowerPool::Awake() {
    SceneSingleton::Awake();
    if (!IsRegisteredInstance()) return;
    for (const Ref<GameObject>& followerTemplate : followerTemplates)
        if (GameObject* t = followerTemplate.get()) InitializePool(*t);
}

FollowerPool::Pool& FollowerPool::InitializePool(GameObject& followerTemplate) {
    // The callbacks keep a reference rather than the raw template, so a template destroyed later
    // makes create return an empty follower.
    Ref<GameObject> source(followerTemplate);
    auto create = [this, source]() -> Ref<GameObject> {
        GameObject* original = source.get();
        if (original == nullptr) return {};
        // Room grows as followers are made, so that returning one need not enlarge the set.
        idle.Reserve(++madeFollowers);
        return Ref<GameObject>(world().Instantiate(*original, &transform()));
    };
    auto release = [](Ref<GameObject>& follower) {
        if (GameObject* object = follower.get()) OnRelease(*object);
    };
    auto destroy = [](Ref<GameObject>& follower) {
        GameObject* object = follower.get();
        // At world teardown every object goes anyway.
        if (object != nullptr && !object->scene().world().tearingDown()) engine::core::Object::Destroy(object);
    };
    auto pool = std::make_unique<Pool>(create, nullptr, release, destroy, false, poolSize, MAX_IDLE_FOLLOWERS);
    Pool& ref = *pool;
    // Assignment replaces an existing entry, so templates listed together need distinct names.
    // Moving the unique_ptr leaves the Pool where it is, and `ref` stays valid.
    pools[followerTemplate.name()] = std::move(pool);
    return ref;
}

GameObject* FollowerPool::GetFollowerObject(GameObject* followerTemplate, engine::core::Transform* target) {
    if (followerTemplate == nullptr) {
        engine::core::Log::Error("Follower template is missing on {}.", gameObject().name());
        return nullptr;
    }
    auto it = pools.find(followerTemplate->name());
    Pool& pool = it != pools.end() && it->second ? *it->second : InitializePool(*followerTemplate);
    for (;;) {
        // Read before Get, because an empty result means two things: a dead idle follower if there
        // were idle ones, or a failed create if there were none. With two dead idle followers, two
        // passes discard them and the third makes a new one.
        bool hadIdle = pool.CountInactive() > 0;
        Ref<GameObject> follower = pool.Get();
        GameObject* object = follower.get();
        if (object == nullptr) {
            // An idle follower destroyed from outside is dropped.
            if (hadIdle) continue;
            return nullptr;
        }
        // Taken off the idle set on the way out; otherwise its next return would look like a
        // second one and be ignored.
        idle.Erase(object->GetInstanceID());
        // The target is set before activation, so the follower does not become active still
        // without one.
        if (auto* canvasFollower = object->GetComponent<CanvasFollower>()) canvasFollower->SetTarget(target);
        object->SetActive(true);
        return object;
    }
}

void FollowerPool::ReturnFollowerObject(GameObject& follower) {
    // Worked out in a kept string, so returning a follower builds none.
    std::string& name = lookupName;
    name = follower.name();
    // Loops because a copy of a copy carries the suffix more than once: "Bar(Clone)(Clone)" ends
    // as "Bar".
    for (std::size_t at = name.find(CLONE_SUFFIX); at != std::string::npos; at = name.find(CLONE_SUFFIX))
        name.erase(at, CLONE_SUFFIX.size());
    auto it = pools.find(name);
    if (it == pools.end() || !it->second) {
        engine::core::Log::Warning("{}", MISSING_POOL_WARNING);
        engine::core::Object::Destroy(follower);
        return;
    }
    // Insert fails when the id is already there, which ends a repeated return before it can put
    // the same object in the pool twice.
    if (!idle.Insert(follower.GetInstanceID())) return;
    Pool& pool = *it->second;
    // Compared after Release to learn whether the follower was kept: 3 idle become 4, but at the
    // cap 100 stay 100 and the id just inserted must come out again.
    int before = pool.CountInactive();
    pool.Release(Ref<GameObject>(follower));
    // Beyond the idle cap the pool destroys the follower instead of keeping it.
    if (pool.CountInactive() == before) idle.Erase(follower.GetInstanceID());
}

void FollowerPool::OnRelease(GameObject& follower) {
    follower.SetActive(false);
    if (auto* resetable = follower.GetComponentInChildren<Kestrune::UI::FloatingText::IResetable>(true))
        resetable->Reset();
    // Dropping the target keeps an idle follower from holding on to the object it last followed.
    if (auto* canvasFollower = follower.GetComponent<CanvasFollower>()) canvasFollower->SetTarget(nullptr);
}

int FollowerPool::IdleFollowers(const std::string& templateName) const {
    auto it = pools.find(templateName);
    return it == pools.end() || !it->second ? 0 : it->second->CountInactive();
}

void FollowerPool::RemapReferences(const engine::core::ReferenceMap& map) {
    for (Ref<GameObject>& followerTemplate : followerTemplates) map.Remap(followerTemplate);
}

}  // namespace Tarvix::UI
