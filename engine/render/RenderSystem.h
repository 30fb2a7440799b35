#pragma once

#include <memory>

#include "engine/core/FramePhase.h"
#include "engine/core/WorldSystem.h"
#include "engine/render/FontSet.h"
#include "engine/render/RenderCollector.h"
#include "engine/render/RenderFrame.h"

namespace engine::core {
class World;
}

namespace engine::render {

class IRenderer;

// Draws a world at the end of each of its frames (the render phase, after deferred destruction): collects
// what the scene holds and hands it to the back end. A world without one (headless) draws nothing and
// spends nothing on it. Game code never calls it.
class RenderSystem : public engine::core::WorldSystem {
public:
    static constexpr engine::core::FramePhase PHASE = engine::core::FramePhase::Render;

    explicit RenderSystem(engine::core::World&) {}
    void Step(engine::core::World& world) override;

    // The back end stays owned by the caller and must outlive the world's frames; null stops drawing.
    void SetRenderer(IRenderer* renderer) { renderer_ = renderer; }
    IRenderer* renderer() const { return renderer_; }
    void SetFonts(std::unique_ptr<FontSet> fonts);
    FontSet* fonts() const { return fonts_.get(); }

    const RenderFrame& lastFrame() const { return frame_; }
    const RenderCollector& collector() const { return collector_; }
    // Lets a picture name of the game's content draw one of the interface atlas's pictures.
    bool AliasPicture(const std::string& alias, const std::string& picture) { return collector_.AliasPicture(alias, picture); }
    // Names the atlas picture a picture name of the content stands for (see UiAtlas::SetAliasResolver).
    void SetPictureResolver(std::function<const char*(const std::string&)> resolver) {
        collector_.SetPictureResolver(std::move(resolver));
    }
    int framesRendered() const { return frames_; }
    // Off, the frames step without being collected or drawn (a scripted run between its pictures).
    void SetDrawing(bool on) { drawing_ = on; }
    bool drawing() const { return drawing_; }

private:
    IRenderer* renderer_ = nullptr;
    std::unique_ptr<FontSet> fonts_;
    RenderCollector collector_;
    RenderFrame frame_;
    int frames_ = 0;
    bool drawing_ = true;
};

}  // namespace engine::render
