/*
 * Reuses particle objects through pools that are made the first time a template is asked for.
 * GetObject takes an instance, which activates and plays it, and places it; ReturnObject hands it
 * back, which deactivates it. Delayed returns wait in one list that a repeating call steps
 * through, and they end in the same ReturnObject. Callers must pass the same template to both
 * ends, since its instance id selects the pool.
 */
#include "kestrune/Particle/ParticlesPool.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"

namespace Kestrune::Particle {

using engine::core::GameObject;
using engine::core::Ref;

// Finds or makes the template's pool. The returned reference stays good when the dictionary grows,
// because the pool itself lives behind a unique_ptr.
ParticlesPool::Pool& ParticlesPool::InitializePool(const GameObject& particleTemplate) {
    auto& slot = poolDictionary[particleTemplate.GetInstanceID()];
    if (slot) return *slot;
    // The pool outlives this call and may outlive the template, so the callback holds a Ref that
    // it can test, not a plain reference. Once the template is gone, create yields an empty Ref.
    Ref<GameObject> source(const_cast<GameObject&>(particleTemplate));
    auto create = [this, source]() -> Ref<GameObject> {
        if (!source) return {};
        GameObject& copy = world().Instantiate(*source, &transform(), false);
        // A new copy stays inactive until onTake, so new and reused instances start playing by the
        // same route.
        copy.SetActive(false);
        return Ref<GameObject>(copy);
    };
    auto onTake = [](Ref<GameObject>& instance) {
        if (GameObject* o = instance.get()) SetActiveAndPlayParticles(*o);
    };
    auto onRelease = [](Ref<GameObject>& instance) {
        if (GameObject* o = instance.get()) o->SetActive(false);
    };
    auto onDiscard = [](Ref<GameObject>& instance) {
        GameObject* o = instance.get();
        // During teardown the world is already removing its objects, so none is destroyed from
        // here.
        if (o != nullptr && !o->scene().world().tearingDown()) engine::core::Object::Destroy(o);
    };
    slot = std::make_unique<Pool>(create, onTake, onRelease, onDiscard, true, DEFAULT_CAPACITY, MAX_IDLE);
    return *slot;
}

void ParticlesPool::SetActiveAndPlayParticles(GameObject& instance) {
    instance.SetActive(true);
    if (auto* particles = instance.GetComponent<engine::particles::ParticleSystem>()) particles->Play();
}

GameObject* ParticlesPool::GetObject(const GameObject& particleTemplate, engine::math::Vector3 position,
                                     engine::math::Quaternion rotation) {
    Pool& pool = InitializePool(particleTemplate);
    // Each pass that meets a dead idle instance uses it up, so the loop ends. With two dead idle
    // ones and a live template, the third pass finds none idle and creates a copy.
    for (;;) {
        bool hadIdle = pool.CountInactive() > 0;
        Ref<GameObject> instance = pool.Get();
        if (GameObject* o = instance.get()) {
            o->transform().SetPositionAndRotation(position, rotation);
            return o;
        }
        // An idle instance destroyed from outside is dropped; without a template there is nothing to make.
        if (!hadIdle) return nullptr;
    }
}

void ParticlesPool::ReturnObject(GameObject& instance, const GameObject& particleTemplate) {
    // An instance already on its way out must not become idle, or a later take would find it dead.
    if (instance.IsDestroyPending() || world().tearingDown()) return;
    auto it = poolDictionary.find(particleTemplate.GetInstanceID());
    if (it == poolDictionary.end()) {
        engine::core::Object::Destroy(instance);
        return;
    }
    // The pool reports a refused release by throwing; it is logged here so that one bad return
    // does not cut short the step over the other pending ones.
    try {
        it->second->Release(Ref<GameObject>(instance));
    } catch (const std::logic_error& error) {
        engine::core::Log::Error("{} ({})", error.what(), instance.name());
    }
}

void ParticlesPool::Awake() {
    SceneSingleton::Awake();
    pending.reserve(32);
    // One repeating call for the pool's whole life times every delayed return.
    InvokeRepeating("ReturnObjectAfterTime", [this] { StepPendingReturns(); }, 0.0f, 0.0f);
}

// Even a zero time goes through the list, so the instance is never returned inside this call. Both
// objects are held as Refs because either may be destroyed during the wait.
void ParticlesPool::ReturnObjectAfterTime(GameObject& instance, const GameObject& particleTemplate, float time) {
    PendingReturn entry{Ref<GameObject>(instance), Ref<GameObject>(const_cast<GameObject&>(particleTemplate)), {}};
    entry.call.Arm(world().time(), time);
    pending.push_back(std::move(entry));
}

void ParticlesPool::StepPendingReturns() {
    const engine::core::Time& now = world().time();
    // Due returns in the order they were asked for; the others keep their order. A return may ask for
    // another; it waits for a later step.
    const std::size_t count = pending.size();
    // Compacts in place. With A and C waiting, B due and D added by B's return, count is 3: A
    // stays at 0, C moves to 1, D moves to 2, and the list shrinks to 3.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (!pending[i].call.Due(now)) {
            if (kept != i) pending[kept] = std::move(pending[i]);
            ++kept;
            continue;
        }
        // Moved out first, because ReturnObject may lead to a new delayed return, and the
        // push_back could reallocate the list under a reference into it.
        Ref<GameObject> instance = std::move(pending[i].instance);
        Ref<GameObject> particleTemplate = std::move(pending[i].particleTemplate);
        if (instance && particleTemplate) ReturnObject(*instance, *particleTemplate);
    }
    // Entries added meanwhile move down behind the kept ones.
    for (std::size_t i = count; i < pending.size(); ++i) pending[kept++] = std::move(pending[i]);
    pending.resize(kept);
}

// Uses find, not the index operator, so asking about an unknown template gives 0 and adds no empty
// slot.
int ParticlesPool::IdleCount(const GameObject& particleTemplate) const {
    auto it = poolDictionary.find(particleTemplate.GetInstanceID());
    return it == poolDictionary.end() ? 0 : it->second->CountInactive();
}

}  // namespace Kestrune::Particle
