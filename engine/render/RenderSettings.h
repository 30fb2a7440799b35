#pragma once

#include "engine/core/FramePhase.h"
#include "engine/core/WorldSystem.h"
#include "engine/math/Color.h"

namespace engine::core {
class World;
}

namespace engine::render {

// A world's scene-wide look: the ambient light from the sky and from the ground (blended by how much a
// surface faces up), the colour behind everything, and the darkness of the blob shadows.
class RenderSettings : public engine::core::WorldSystem {
public:
    static constexpr engine::core::FramePhase PHASE = engine::core::FramePhase::Render;
    explicit RenderSettings(engine::core::World&) {}
    void Step(engine::core::World&) override {}

    engine::math::Color ambientSkyColor{0.50f, 0.52f, 0.58f, 1.0f};
    engine::math::Color ambientGroundColor{0.36f, 0.33f, 0.30f, 1.0f};
    engine::math::Color backgroundColor{0.55f, 0.75f, 0.90f, 1.0f};
    float blobShadowStrength = 0.38f;
};

}  // namespace engine::render
