#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine::render {

// Draws its object's mesh filter with one material per sub-mesh.
class MeshRenderer : public engine::core::Component {
public:
    std::vector<std::shared_ptr<Material>> sharedMaterials;
    std::shared_ptr<Material> sharedMaterial() const { return sharedMaterials.empty() ? nullptr : sharedMaterials.front(); }
    void SetSharedMaterial(std::shared_ptr<Material> m) { sharedMaterials = {std::move(m)}; }
};

}  // namespace engine::render
