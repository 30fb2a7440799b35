#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::particles {
class ParticleSystem;
}

namespace engine::render {

// Draws the particles of the particle system on its object as round billboards facing the camera, in
// their own colours. Additive particles brighten what lies behind them (sparks, magic); others blend.
class ParticleSystemRenderer : public engine::core::Component {
public:
    ParticleSystemRenderer() = default;
    ParticleSystemRenderer(const ParticleSystemRenderer& other) : Component(other), additive(other.additive) {}
    ParticleSystemRenderer& operator=(const ParticleSystemRenderer&) = delete;

    bool additive = false;
    // The particle system of the same object, or null.
    engine::particles::ParticleSystem* particleSystem() const;

    // Engine side: this renderer's slot in the render list, -1 when not on it.
    int registryIndex = -1;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine::render
