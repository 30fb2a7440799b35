#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace engine::render {

class RenderRegistry;

// Draws its object's mesh filter with one material per sub-mesh (a sub-mesh without a material of its
// own is not drawn). While active and enabled it is on its world's render list (RenderRegistry), so a
// renderer finds what to draw without looking through the scene.
class MeshRenderer : public engine::core::Component {
public:
    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer& other);
    MeshRenderer& operator=(const MeshRenderer&) = delete;

    std::vector<std::shared_ptr<Material>> sharedMaterials;
    std::shared_ptr<Material> sharedMaterial() const { return sharedMaterials.empty() ? nullptr : sharedMaterials.front(); }
    void SetSharedMaterial(std::shared_ptr<Material> m) { sharedMaterials = {std::move(m)}; }

    // A soft dark disc on the ground under the object (the toy look's contact shadow), sized from the
    // mesh's footprint times blobShadowScale.
    bool castBlobShadow = false;
    float blobShadowScale = 1.0f;

    const MaterialPropertyBlock& propertyBlock() const { return propertyBlock_; }
    void SetPropertyBlock(const MaterialPropertyBlock& block) { propertyBlock_ = block; }

    // Engine side: this renderer's slot in the render list, -1 when not on it.
    int registryIndex = -1;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    MaterialPropertyBlock propertyBlock_;
};

}  // namespace engine::render
