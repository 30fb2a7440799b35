#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/IRenderer.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/gl/GlMeshCache.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlTextureCache.h"

namespace engine::render::gl {

// The OpenGL 3.3 core back end (through libepoxy). Needs the window's context current on the calling
// thread for its whole life. Draws a frame into the field's rectangle of the window (the bars around it
// in the letterbox colour): opaque batches (one instanced draw each), the blob shadows, transparent
// batches, lines, particles, then the interface. On a graphics card it draws with four samples per pixel
// into a buffer of its own and resolves that into the window, which smooths the low-poly edges; a
// software driver (Mesa's llvmpipe) draws straight into the window, as the samples would more than
// double its work. Its buffers grow to the busiest frame and are reused.
class GlRenderer : public IRenderer {
public:
    // Throws std::runtime_error when a program does not build (no usable OpenGL 3.3).
    GlRenderer();
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Where the field goes in the window's drawable, in pixels from the bottom-left corner.
    void SetViewport(int x, int y, int width, int height, int drawableWidth, int drawableHeight);
    engine::math::Color letterboxColor{0.09f, 0.10f, 0.12f, 1.0f};

    void Render(const RenderFrame& frame) override;
    int lastDrawCalls() const override { return drawCalls_; }

    // The field as drawn so far this frame (call before the window swaps), top row first.
    bool ReadField(PngFile& out) const;
    // The whole drawable as last drawn, the letterbox bars around the field included.
    bool ReadWindow(PngFile& out) const;
    // "OpenGL 4.5 (Core Profile) Mesa ... | llvmpipe ..." for the log.
    static std::string Description();
    // Samples per pixel the frames are drawn with (1: straight into the window).
    int samples() const { return samples_ > 0 ? samples_ : 1; }

private:
    void DrawMeshes(const RenderFrame& frame, bool transparent);
    void DrawQuads(const std::vector<QuadVertex>& quads, const RenderFrame& frame, float softness);
    void DrawInterface(const RenderFrame& frame);
    void BindPicture(const Texture2D* texture, int unit);
    // The multisampled buffer at the field's size, made or resized when needed.
    void PrepareSamples(int width, int height);
    template <typename T>
    void Stream(GLuint buffer, GLenum target, const std::vector<T>& data, std::size_t& capacity);

    GlProgram lit_;
    GlProgram quad_;
    GlProgram ui_;
    GlMeshCache meshes_;
    GlTextureCache textures_;
    GLuint instanceBuffer_ = 0, quadVao_ = 0, quadBuffer_ = 0, uiVao_ = 0, uiBuffer_ = 0;
    GLuint sampleFramebuffer_ = 0, sampleColor_ = 0, sampleDepth_ = 0;
    int samples_ = 0, sampleWidth_ = 0, sampleHeight_ = 0;
    std::size_t instanceCapacity_ = 0, quadCapacity_ = 0, uiCapacity_ = 0;
    std::unique_ptr<Texture2D> blank_;
    int x_ = 0, y_ = 0, width_ = 0, height_ = 0, drawableWidth_ = 0, drawableHeight_ = 0;
    int drawCalls_ = 0;
    std::uint64_t frame_ = 0;

    // Uniform locations.
    GLint litViewProjection_, litTextureTransform_, litToLight_, litLightColor_, litSky_, litGround_, litViewForward_,
        litTexture_, litHasTexture_, litShield_, litGloss_, litTime_;
    GLint quadViewProjection_, quadSoftness_;
    GLint uiScreen_, uiPicture_, uiRegular_, uiBold_;
};

}  // namespace engine::render::gl
