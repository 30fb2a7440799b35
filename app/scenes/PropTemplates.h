#pragma once

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Mesh.h"

namespace engine::core {
class World;
}

namespace Tarvix::App {

// The scenery the prop placer scatters beside the road, built as templates in the world's template
// scene from meshes the program makes: big (tall pine, round tree, boulder), medium (bush, young pine,
// rock) and small (pebble pile, tuft, flowers). Each prop is one object whose mesh carries its flat
// colours, all props share one material, so a field of them costs a few objects and one batch per kind.
// Each keeps within PROP_RADIUS of its centre, inside the clearance the placer leaves beside the road.
class PropTemplates {
public:
    static constexpr float PROP_RADIUS = 0.6f;

    std::vector<engine::core::Ref<engine::core::GameObject>> big;
    std::vector<engine::core::Ref<engine::core::GameObject>> medium;
    std::vector<engine::core::Ref<engine::core::GameObject>> small;

    static PropTemplates Build(engine::core::World& world);

    // A low-poly rock: an icosphere whose corners are pushed in and out by a hash of their place
    // (shared corners move together, so it stays closed), squashed to `size`.
    static std::shared_ptr<engine::render::Mesh> RockMesh(engine::math::Vector3 size, unsigned salt);
};

}  // namespace Tarvix::App
