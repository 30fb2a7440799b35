/*
 * Records the latest frame's draw-call count and tallies frames without drawing.
 */
#include "engine/render/NullRenderer.h"

#include "engine/render/RenderFrame.h"

namespace engine::render {

void NullRenderer::Render(const RenderFrame& frame) {
    drawCalls_ = frame.DrawCalls();
    ++frames_;
}

}  // namespace engine::render
