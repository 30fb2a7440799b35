#pragma once

namespace engine::render {

struct RenderFrame;

// A drawing back end: takes a collected frame and draws it (OpenGL in the window, nothing headless).
class IRenderer {
public:
    virtual ~IRenderer() = default;
    virtual void Render(const RenderFrame& frame) = 0;
    // Draw calls the last frame took.
    virtual int lastDrawCalls() const = 0;
};

}  // namespace engine::render
