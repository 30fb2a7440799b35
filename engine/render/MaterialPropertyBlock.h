#pragma once

#include "engine/math/Color.h"

namespace engine::render {

// Per-renderer values drawn on top of a shared material, so objects that share one material (and draw
// together) can still differ: a colour in place of the material's, and light the surface gives off
// (a hit flash, a pulse), added after lighting.
struct MaterialPropertyBlock {
    bool hasColor = false;
    engine::math::Color color = engine::math::Color::white();
    // rgb added to the lit colour; black adds nothing.
    engine::math::Color emission = engine::math::Color::black();

    void SetColor(engine::math::Color c) {
        hasColor = true;
        color = c;
    }
    void ClearColor() { hasColor = false; }
    bool operator==(const MaterialPropertyBlock&) const = default;
};

}  // namespace engine::render
