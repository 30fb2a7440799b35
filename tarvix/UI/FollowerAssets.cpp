/*
 * Hands out health and shield followers by pairing each request with its template and passing it
 * to the FollowerPool on the same object. Callers give a follower back through ReleaseFollower.
 * Without a pool, requests return null and releases do nothing.
 */
#include "tarvix/UI/FollowerAssets.h"

#include "engine/core/Log.h"

namespace Tarvix::UI {

void FollowerAssets::Awake() {
    SceneSingleton::Awake();
    followerPool.Reset(GetComponent<FollowerPool>());
}

FollowerPool* FollowerAssets::Pool() {
    // Tried again while the reference is empty, so a request made before Awake can still find the
    // pool.
    if (!followerPool) followerPool.Reset(GetComponent<FollowerPool>());
    if (!followerPool) engine::core::Log::Error("Follower assets on {} have no follower pool beside them.", gameObject().name());
    return followerPool.get();
}

engine::core::GameObject* FollowerAssets::GetHealthFollower(engine::core::Transform* target) {
    FollowerPool* pool = Pool();
    return pool != nullptr ? pool->GetFollowerObject(healthFollowerTemplate.get(), target) : nullptr;
}

engine::core::GameObject* FollowerAssets::GetShieldFollower(engine::core::Transform* target) {
    FollowerPool* pool = Pool();
    return pool != nullptr ? pool->GetFollowerObject(shieldFollowerTemplate.get(), target) : nullptr;
}

void FollowerAssets::ReleaseFollower(engine::core::GameObject& follower) {
    if (FollowerPool* pool = Pool()) pool->ReturnFollowerObject(follower);
}

}  // namespace Tarvix::UI
