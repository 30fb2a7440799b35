#pragma once

#include "engine/render/IRenderer.h"

namespace engine::render {

// The headless back end: draws nothing, but counts what a real one would (draw calls, frames), so tests
// and tools see the batching without a display.
class NullRenderer : public IRenderer {
public:
    void Render(const RenderFrame& frame) override;
    int lastDrawCalls() const override { return drawCalls_; }
    int framesRendered() const { return frames_; }

private:
    int drawCalls_ = 0;
    int frames_ = 0;
};

}  // namespace engine::render
