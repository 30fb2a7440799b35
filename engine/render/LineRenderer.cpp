/*
 * Keeps the line on its world's render registry between enable and disable, doing nothing where no
 * registry is found.
 */
#include "engine/render/LineRenderer.h"

#include "engine/render/RenderRegistry.h"

namespace engine::render {

void LineRenderer::OnEnable() {
    if (RenderRegistry* r = RenderRegistry::Of(world())) r->Add(*this);
}

void LineRenderer::OnDisable() {
    if (RenderRegistry* r = RenderRegistry::Of(world())) r->Remove(*this);
}

}  // namespace engine::render
