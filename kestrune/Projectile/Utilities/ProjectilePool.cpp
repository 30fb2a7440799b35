/*
 * Recycles projectile instances through one idle queue per template. GetObject reactivates an idle
 * instance or falls back to Create, which subscribes the new copy's finish event to ReturnObject,
 * and that closes the circle by queuing it again. The subscription is made once per copy and
 * serves all its later launches.
 */
#include "kestrune/Projectile/Utilities/ProjectilePool.h"

#include "engine/core/World.h"
#include "kestrune/Projectile/ProjectileController.h"

namespace Kestrune::Projectile::Utilities {

using engine::core::GameObject;
using engine::core::Ref;

GameObject* ProjectilePool::GetObject(const GameObject& projectileTemplate) {
    auto it = poolDictionary.find(projectileTemplate.GetInstanceID());
    if (it != poolDictionary.end()) {
        while (!it->second.Empty()) {
            // An idle instance destroyed from outside is dropped.
            if (GameObject* instance = it->second.Pop().get()) {
                instance->SetActive(true);
                return instance;
            }
        }
    }
    return Create(projectileTemplate);
}

GameObject* ProjectilePool::Create(const GameObject& projectileTemplate) {
    GameObject& copy = world().Instantiate(projectileTemplate, &transform(), false);
    if (auto* projectile = copy.GetComponent<ProjectileController>()) {
        // The handler holds Refs, not raw pointers, because pool, instance or template may be
        // destroyed before a finish arrives; if one is gone, the finish returns nothing to the
        // pool.
        Ref<ProjectilePool> self(this);
        Ref<GameObject> instance(copy);
        Ref<GameObject> source(const_cast<GameObject&>(projectileTemplate));
        projectile->OnProjectileFinish().Subscribe([self, instance, source] {
            if (self && instance && source) self->ReturnObject(*instance, *source);
        });
    }
    return &copy;
}

void ProjectilePool::ReturnObject(GameObject& projectile, const GameObject& projectileTemplate) {
    // An object about to be destroyed must not be queued, and nothing is deactivated or queued
    // while the world is being torn down.
    if (projectile.IsDestroyPending() || world().tearingDown()) return;
    InstanceQueue& queue = poolDictionary[projectileTemplate.GetInstanceID()];
    // The queue is searched only for an inactive instance, which spares the usual return of an
    // active one the linear scan. An inactive instance that is not queued is still taken in.
    if (!projectile.activeSelf() && queue.Contains(&projectile)) return;
    projectile.SetActive(false);
    queue.Push(Ref<GameObject>(projectile));
}

std::size_t ProjectilePool::IdleCount(const GameObject& projectileTemplate) const {
    auto it = poolDictionary.find(projectileTemplate.GetInstanceID());
    return it == poolDictionary.end() ? 0 : it->second.Count();
}

}  // namespace Kestrune::Projectile::Utilities
