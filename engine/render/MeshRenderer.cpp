/*
 * Puts the component on its world's render list when enabled and takes it off when disabled.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/RenderRegistry.h"

namespace engine::render {

// registryIndex is not copied, so a copy starts at -1, outside the list.
MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Component(other),
      sharedMaterials(other.sharedMaterials),
      castBlobShadow(other.castBlobShadow),
      blobShadowScale(other.blobShadowScale),
      propertyBlock_(other.propertyBlock_) {}

void MeshRenderer::OnEnable() {
    if (RenderRegistry* r = RenderRegistry::Of(world())) r->Add(*this);
}

void MeshRenderer::OnDisable() {
    if (RenderRegistry* r = RenderRegistry::Of(world())) r->Remove(*this);
}

}  // namespace engine::render
