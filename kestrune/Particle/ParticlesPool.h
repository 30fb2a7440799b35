#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "kestrune/Utilities/SceneSingleton.h"
#include "kestrune/Utilities/TimedCall.h"

namespace Kestrune::Particle {

// The scene's pool of particle bursts, one engine object pool per template: a take plays the burst, the
// most recently released instance comes out first, and at most MAX_IDLE idle instances are kept (a
// release beyond that destroys the instance). Nothing is made in advance.
class ParticlesPool : public Kestrune::Utilities::SceneSingleton<ParticlesPool> {
public:
    static constexpr int DEFAULT_CAPACITY = 5;
    static constexpr int MAX_IDLE = 20;

    ParticlesPool() = default;
    ParticlesPool(const ParticlesPool& other) : SceneSingleton(other) {}

    // An active, playing instance of the template at the world placement.
    engine::core::GameObject* GetObject(const engine::core::GameObject& particleTemplate, engine::math::Vector3 position,
                                        engine::math::Quaternion rotation);
    // Back into the template's pool; an instance of a template that never had a pool is destroyed. A second
    // release of an idle instance is refused with an error.
    void ReturnObject(engine::core::GameObject& instance, const engine::core::GameObject& particleTemplate);
    // The same, after `time` seconds of scaled game time (frozen while the game is paused).
    void ReturnObjectAfterTime(engine::core::GameObject& instance, const engine::core::GameObject& particleTemplate,
                               float time);
    // Returns waiting for their time.
    std::size_t PendingReturns() const { return pending.size(); }

    int IdleCount(const engine::core::GameObject& particleTemplate) const;

protected:
    void Awake() override;

private:
    using Pool = engine::core::ObjectPool<engine::core::Ref<engine::core::GameObject>>;

    Pool& InitializePool(const engine::core::GameObject& particleTemplate);
    static void SetActiveAndPlayParticles(engine::core::GameObject& instance);
    void StepPendingReturns();

    struct PendingReturn {
        engine::core::Ref<engine::core::GameObject> instance;
        engine::core::Ref<engine::core::GameObject> particleTemplate;
        Utilities::TimedCall call;
    };

    // By the template's instance id.
    std::unordered_map<std::uint64_t, std::unique_ptr<Pool>> poolDictionary;
    // In the order they were asked for; the list is reused, so a steady stream of bursts allocates nothing.
    std::vector<PendingReturn> pending;
};

}  // namespace Kestrune::Particle
