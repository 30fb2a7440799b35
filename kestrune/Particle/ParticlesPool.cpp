#include "kestrune/Particle/ParticlesPool.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Wait.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"

namespace Kestrune::Particle {

using engine::core::GameObject;
using engine::core::Ref;

ParticlesPool::Pool& ParticlesPool::InitializePool(const GameObject& particleTemplate) {
    auto& slot = poolDictionary[particleTemplate.GetInstanceID()];
    if (slot) return *slot;
    Ref<GameObject> source(const_cast<GameObject&>(particleTemplate));
    auto create = [this, source]() -> Ref<GameObject> {
        if (!source) return {};
        GameObject& copy = world().Instantiate(*source, &transform(), false);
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
    if (instance.IsDestroyPending() || world().tearingDown()) return;
    auto it = poolDictionary.find(particleTemplate.GetInstanceID());
    if (it == poolDictionary.end()) {
        engine::core::Object::Destroy(instance);
        return;
    }
    try {
        it->second->Release(Ref<GameObject>(instance));
    } catch (const std::logic_error& error) {
        engine::core::Log::Error("{} ({})", error.what(), instance.name());
    }
}

void ParticlesPool::ReturnObjectAfterTime(GameObject& instance, const GameObject& particleTemplate, float time) {
    StartCoroutine(ReturnAfter(Ref<GameObject>(instance), Ref<GameObject>(const_cast<GameObject&>(particleTemplate)), time));
}

engine::core::Routine ParticlesPool::ReturnAfter(Ref<GameObject> instance, Ref<GameObject> particleTemplate, float time) {
    co_await engine::core::Wait::Seconds(time);
    if (instance && particleTemplate) ReturnObject(*instance, *particleTemplate);
}

int ParticlesPool::IdleCount(const GameObject& particleTemplate) const {
    auto it = poolDictionary.find(particleTemplate.GetInstanceID());
    return it == poolDictionary.end() ? 0 : it->second->CountInactive();
}

}  // namespace Kestrune::Particle
