#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/path/PathCreator.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "kestrune/PathGenerator/Controller/PathGeneratorController.h"

namespace Tarvix::Path {

// Builds the road as a flat ribbon along the sampled curve after every road change, with the texture
// repeating along its length.
class MeshGenerator : public engine::core::Component {
public:
    engine::core::Ref<engine::core::GameObject> pathMeshHolder;
    engine::core::Ref<Kestrune::PathGenerator::Controller::PathGeneratorController> pathGenerator;
    engine::core::Ref<engine::path::PathCreator> pathComponent;
    float roadWidth = 0.4f;
    std::shared_ptr<engine::render::Material> roadMaterial;
    float textureTiling = 1.0f;
    engine::core::Ref<engine::render::MeshRenderer> meshRenderer;
    std::shared_ptr<engine::render::Mesh> mesh;

    const engine::path::VertexPath& path() const { return pathComponent->path(); }

    void OnPathChanged();
    void AssignMeshComponents();
    void AssignMaterials();
    void CreatePathMesh();
    // A road template that carries its own mesh builder: the copy builds the copy's road.
    void RemapReferences(const engine::core::ReferenceMap& map) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::core::Subscriptions subscriptions_;
};

}  // namespace Tarvix::Path
