#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/IdSet.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "kestrune/Utilities/SceneSingleton.h"

namespace Tarvix::UI {

// Pools of interface elements that follow world objects on screen (health numbers, shield bars), one
// pool per template, keyed by the template's name. Set the templates before the object is activated.
class FollowerPool : public Kestrune::Utilities::SceneSingleton<FollowerPool> {
public:
    static constexpr int MAX_IDLE_FOLLOWERS = 100;
    static inline const std::string CLONE_SUFFIX = "(Clone)";
    static inline const std::string MISSING_POOL_WARNING = "Trying to return an object to a pool that doesn't exist.";

    int poolSize = 10;
    // Templates whose pools are prepared when the component is created; others get one on first use.
    std::vector<engine::core::Ref<engine::core::GameObject>> followerTemplates;

    FollowerPool() = default;
    // A copy builds its own pools when it wakes.
    FollowerPool(const FollowerPool& other);

    // An active follower of the template, following `target`; none without a template.
    engine::core::GameObject* GetFollowerObject(engine::core::GameObject* followerTemplate,
                                                engine::core::Transform* target);
    // Back into the pool named after it (its name without "(Clone)"); with no such pool the follower
    // is destroyed with a warning. A follower already back in its pool is not added twice.
    void ReturnFollowerObject(engine::core::GameObject& follower);

    // Idle followers in the pool of that template name (0 without a pool).
    int IdleFollowers(const std::string& templateName) const;

    void RemapReferences(const engine::core::ReferenceMap& map) override;

protected:
    void Awake() override;

private:
    using Pool = engine::core::ObjectPool<engine::core::Ref<engine::core::GameObject>>;

    Pool& InitializePool(engine::core::GameObject& followerTemplate);
    static void OnRelease(engine::core::GameObject& follower);

    std::map<std::string, std::unique_ptr<Pool>> pools;
    engine::core::IdSet idle;
    // Followers made by every pool, for the room of `idle`.
    std::size_t madeFollowers = 0;
    // The template name of a follower going back, without its copy suffix.
    std::string lookupName;
};

}  // namespace Tarvix::UI
