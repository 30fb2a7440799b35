#pragma once

#include "app/content/StyleAsset.h"
#include "engine/core/FramePhase.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/core/WorldSystem.h"

namespace Tarvix::App {

// The interface style of a world, read from its data asset the first time a screen is built (a broken asset
// throws ContentError then, stopping the start with its problems). The screen builders and the window's
// overlay take every colour, size, radius and duration from here.
class UiStyle : public engine::core::WorldSystem {
public:
    static constexpr engine::core::FramePhase PHASE = engine::core::FramePhase::Render;

    explicit UiStyle(engine::core::World&) : style(StyleAsset::LoadDefault()) {}
    void Step(engine::core::World&) override {}

    const StyleAsset style;

    static const StyleAsset& Of(engine::core::World& world) { return world.System<UiStyle>().style; }
    static const StyleAsset& Of(engine::core::Scene& scene) { return Of(scene.world()); }
};

}  // namespace Tarvix::App
