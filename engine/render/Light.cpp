/*
 * Adds the light to its world's render registry on enable and removes it on disable, if there is
 * one.
 */
#include "engine/render/Light.h"

#include "engine/render/RenderRegistry.h"

namespace engine::render {

void Light::OnEnable() {
    if (RenderRegistry* r = RenderRegistry::Of(world())) r->Add(*this);
}

void Light::OnDisable() {
    if (RenderRegistry* r = RenderRegistry::Of(world())) r->Remove(*this);
}

}  // namespace engine::render
