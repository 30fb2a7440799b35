/*
 * Keeps the component on its world's render list while enabled, and finds its particle system anew
 * on each call, so a removed one is not remembered.
 */
#include "engine/render/ParticleSystemRenderer.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/render/RenderRegistry.h"

namespace engine::render {

engine::particles::ParticleSystem* ParticleSystemRenderer::particleSystem() const {
    return GetComponent<engine::particles::ParticleSystem>();
}

void ParticleSystemRenderer::OnEnable() {
    if (RenderRegistry* r = RenderRegistry::Of(world())) r->Add(*this);
}

void ParticleSystemRenderer::OnDisable() {
    if (RenderRegistry* r = RenderRegistry::Of(world())) r->Remove(*this);
}

}  // namespace engine::render
