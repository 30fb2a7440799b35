#include "engine/render/RenderSystem.h"

#include "engine/render/IRenderer.h"

namespace engine::render {

void RenderSystem::SetFonts(std::unique_ptr<FontSet> fonts) {
    fonts_ = std::move(fonts);
    collector_.SetFonts(fonts_.get());
}

void RenderSystem::Step(engine::core::World& world) {
    if (renderer_ == nullptr || !drawing_) return;
    if (frames_ == 0) {
        // Room for a busy field from the first frame drawn, so the buffers do not grow (allocate) in the
        // middle of play; a world that never draws keeps none of it.
        frame_.instances.reserve(1024);
        frame_.batches.reserve(64);
        frame_.shadows.reserve(6 * 256);
        frame_.lines.reserve(6 * 64);
        frame_.particles.reserve(6 * 1024);
        frame_.ui.reserve(6 * 4096);
        frame_.uiBatches.reserve(32);
    }
    collector_.Collect(world, frame_);
    renderer_->Render(frame_);
    ++frames_;
}

}  // namespace engine::render
