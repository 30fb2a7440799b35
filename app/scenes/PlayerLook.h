#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace Tarvix::App {

// The player character as the field shows it: a low-poly sentinel turret on a stone plinth, its barrel and
// visor pointing along its facing (+z), so the way it aims reads from above as well as from the menu's
// close view. One mesh carrying its colours and one material: a single draw call.
class PlayerLook {
public:
    static constexpr engine::math::Color PLINTH{0.30f, 0.33f, 0.42f, 1.0f};
    static constexpr engine::math::Color TRIM{0.98f, 0.76f, 0.25f, 1.0f};
    static constexpr engine::math::Color BODY{0.22f, 0.46f, 0.96f, 1.0f};
    static constexpr engine::math::Color DOME{0.48f, 0.70f, 1.0f, 1.0f};
    static constexpr engine::math::Color BARREL{0.17f, 0.19f, 0.26f, 1.0f};
    static constexpr engine::math::Color VISOR{0.90f, 0.98f, 1.0f, 1.0f};

    // About 1.1 across its plinth, its barrel reaching `BARREL_REACH` ahead of its middle: under the menu
    // camera the whole character stays above the row of Upgrade and Play.
    static constexpr float PLINTH_RADIUS = 0.54f;
    static constexpr float BARREL_REACH = 0.68f;

    static std::shared_ptr<engine::render::Mesh> Mesh();
    static std::shared_ptr<engine::render::Material> Material();
};

}  // namespace Tarvix::App
