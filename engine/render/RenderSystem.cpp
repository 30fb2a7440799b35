#include "engine/render/RenderSystem.h"

#include "engine/render/IRenderer.h"

namespace engine::render {

void RenderSystem::SetFonts(std::unique_ptr<FontSet> fonts) {
    fonts_ = std::move(fonts);
    collector_.SetFonts(fonts_.get());
}

void RenderSystem::Step(engine::core::World& world) {
    if (renderer_ == nullptr || !drawing_) return;
    collector_.Collect(world, frame_);
    renderer_->Render(frame_);
    ++frames_;
}

}  // namespace engine::render
