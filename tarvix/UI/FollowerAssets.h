#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "kestrune/Utilities/SceneSingleton.h"
#include "tarvix/UI/FollowerPool.h"

namespace Tarvix::UI {

// The game's two followers: a segment's health number and its shield bar, taken from the follower pool
// on the same object.
class FollowerAssets : public Kestrune::Utilities::SceneSingleton<FollowerAssets> {
public:
    engine::core::Ref<engine::core::GameObject> shieldFollowerTemplate;
    engine::core::Ref<engine::core::GameObject> healthFollowerTemplate;

    FollowerAssets() = default;
    FollowerAssets(const FollowerAssets& other)
        : SceneSingleton(other),
          shieldFollowerTemplate(other.shieldFollowerTemplate),
          healthFollowerTemplate(other.healthFollowerTemplate) {}

    engine::core::GameObject* GetHealthFollower(engine::core::Transform* target);
    engine::core::GameObject* GetShieldFollower(engine::core::Transform* target);
    void ReleaseFollower(engine::core::GameObject& follower);

protected:
    void Awake() override;

private:
    FollowerPool* Pool();

    engine::core::Ref<FollowerPool> followerPool;
};

}  // namespace Tarvix::UI
