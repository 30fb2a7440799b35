#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine::render {

// Holds the mesh an object shows.
class MeshFilter : public engine::core::Component {
public:
    std::shared_ptr<Mesh> sharedMesh;
};

}  // namespace engine::render
