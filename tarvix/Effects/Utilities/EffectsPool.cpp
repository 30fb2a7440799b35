/*
 * Lends out effect instances and takes them back, with one queue of idle copies per template id.
 * GetObject pops an idle copy or makes one through Create, which also subscribes to the effect's
 * finish event so that ReturnObject runs without the borrower's help. The other two overloads add
 * placement on top of the first.
 */
#include "tarvix/Effects/Utilities/EffectsPool.h"

#include "engine/core/World.h"
#include "tarvix/Effects/Interface/IEffect.h"

namespace Tarvix::Effects::Utilities {

using engine::core::GameObject;
using engine::core::Ref;

GameObject* EffectsPool::GetObject(const GameObject& effectTemplate) {
    GameObject* instance = nullptr;
    auto it = poolDictionary.find(effectTemplate.GetInstanceID());
    // Queued handles are weak, so a copy destroyed while idle pops as null; the loop drops such
    // entries until a live one turns up or the queue is empty.
    if (it != poolDictionary.end())
        while (instance == nullptr && !it->second.Empty()) instance = it->second.Pop().get();
    if (instance == nullptr) instance = &Create(effectTemplate);
    instance->SetActive(true);
    return instance;
}

GameObject* EffectsPool::GetObject(const GameObject& effectTemplate, engine::math::Vector3 position,
                                   engine::math::Quaternion rotation) {
    GameObject* instance = GetObject(effectTemplate);
    instance->transform().SetPositionAndRotation(position, rotation);
    return instance;
}

GameObject* EffectsPool::GetObject(const GameObject& effectTemplate, engine::core::Transform& parent,
                                   engine::math::Vector3 localPosition, engine::math::Quaternion localRotation) {
    GameObject* instance = GetObject(effectTemplate);
    instance->transform().SetParent(&parent, true);
    // Set after the parent change, because local values are relative to the new parent.
    instance->transform().SetLocalPosition(localPosition);
    instance->transform().SetLocalRotation(localRotation);
    return instance;
}

GameObject& EffectsPool::Create(const GameObject& effectTemplate) {
    GameObject& copy = world().Instantiate(effectTemplate);
    ++created;
    ++createdByTemplate[effectTemplate.GetInstanceID()];
    copy.SetActive(false);
    // Done once per copy, here and not in GetObject; otherwise each reuse would add another return
    // handler.
    ConfigureObject(copy, effectTemplate);
    return copy;
}

void EffectsPool::ConfigureObject(GameObject& effect, const GameObject& effectTemplate) {
    effect.transform().SetParent(&transform(), true);
    if (auto* e = effect.GetComponent<Interface::IEffect>()) {
        // Weak handles let the handler outlive the pool, the copy or the template: if one of them
        // is gone, it does nothing.
        Ref<EffectsPool> self(this);
        Ref<GameObject> instance(effect);
        Ref<GameObject> source(const_cast<GameObject&>(effectTemplate));
        e->OnEffectFinish().Subscribe([self, instance, source] {
            if (self && instance && source) self->ReturnObject(*instance, *source);
        });
    }
}

void EffectsPool::ReturnObject(GameObject& effect, const GameObject& effectTemplate) {
    // Objects on their way out, or a world being torn down, are not touched.
    if (effect.IsDestroyPending() || world().tearingDown()) return;
    auto& queue = poolDictionary[effectTemplate.GetInstanceID()];
    // Being inactive is no proof of being idle: a copy switched off elsewhere while lent out is
    // not in the queue yet and is still added below.
    if (!effect.activeSelf() && queue.Contains(&effect)) return;
    effect.SetActive(false);
    effect.transform().SetParent(&transform(), true);
    queue.Push(Ref<GameObject>(effect));
}

int EffectsPool::CreatedCount(const GameObject& effectTemplate) const {
    auto it = createdByTemplate.find(effectTemplate.GetInstanceID());
    return it == createdByTemplate.end() ? 0 : it->second;
}

std::size_t EffectsPool::IdleCount(const GameObject& effectTemplate) const {
    auto it = poolDictionary.find(effectTemplate.GetInstanceID());
    return it == poolDictionary.end() ? 0 : it->second.Count();
}

}  // namespace Tarvix::Effects::Utilities
