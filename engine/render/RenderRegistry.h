#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/FramePhase.h"
#include "engine/core/WorldSystem.h"

namespace engine::core {
class World;
}
namespace engine::ui {
class Canvas;
}

namespace engine::render {

class Light;
class LineRenderer;
class MeshRenderer;
class ParticleSystemRenderer;

// The standing lists of what a world draws: mesh, line and particle renderers, lights and interface
// canvases that are active and enabled. Each adds itself when enabled and leaves when disabled (or
// destroyed), so drawing a frame never looks through the whole scene.
class RenderRegistry : public engine::core::WorldSystem {
public:
    static constexpr engine::core::FramePhase PHASE = engine::core::FramePhase::Render;
    explicit RenderRegistry(engine::core::World&) {}
    void Step(engine::core::World&) override {}

    // The world's registry, created on first use; null while the world is being torn down.
    static RenderRegistry* Of(engine::core::World& world);

    void Add(MeshRenderer& renderer);
    void Remove(MeshRenderer& renderer);
    void Add(LineRenderer& renderer);
    void Remove(LineRenderer& renderer);
    void Add(ParticleSystemRenderer& renderer);
    void Remove(ParticleSystemRenderer& renderer);
    void Add(Light& light);
    void Remove(Light& light);
    void Add(engine::ui::Canvas& canvas);
    void Remove(engine::ui::Canvas& canvas);

    const std::vector<MeshRenderer*>& meshRenderers() const { return meshRenderers_; }
    const std::vector<LineRenderer*>& lineRenderers() const { return lineRenderers_; }
    const std::vector<ParticleSystemRenderer*>& particleRenderers() const { return particleRenderers_; }
    const std::vector<Light*>& lights() const { return lights_; }
    const std::vector<engine::ui::Canvas*>& canvases() const { return canvases_; }
    // Grows whenever a canvas joins or leaves, so a renderer knows to work out their order again.
    std::uint64_t canvasVersion() const { return canvasVersion_; }

private:
    std::vector<MeshRenderer*> meshRenderers_;
    std::vector<LineRenderer*> lineRenderers_;
    std::vector<ParticleSystemRenderer*> particleRenderers_;
    std::vector<Light*> lights_;
    std::vector<engine::ui::Canvas*> canvases_;
    std::uint64_t canvasVersion_ = 0;
};

}  // namespace engine::render
