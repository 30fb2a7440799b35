#pragma once

#include "engine/core/FramePhase.h"
#include "engine/core/WorldSystem.h"

namespace engine::core {
class World;
}

namespace engine::ui {

// How large the world's interface texts are drawn against the sizes the screens were laid out with (the
// player's text size: 1 is as laid out). A text that would then run out of its rectangle is drawn at the
// largest size between the two that still fits it (engine::render::TextFit).
class TextScale : public engine::core::WorldSystem {
public:
    static constexpr engine::core::FramePhase PHASE = engine::core::FramePhase::Render;
    static constexpr float MAX_SCALE = 2.0f;

    explicit TextScale(engine::core::World&) {}
    void Step(engine::core::World&) override {}

    float scale() const { return scale_; }
    // Held between 1 and MAX_SCALE.
    void SetScale(float scale) { scale_ = scale < 1.0f ? 1.0f : (scale > MAX_SCALE ? MAX_SCALE : scale); }

private:
    float scale_ = 1.0f;
};

}  // namespace engine::ui
