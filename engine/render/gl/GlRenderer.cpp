/*
 * Draws a RenderFrame with OpenGL: the field's meshes, shadows, lines and particles first, then
 * the interface over them. Render sets the shared state (depth, blending, scissor, framebuffer)
 * and the Draw methods rely on it, so their order matters. Vertex and instance data go through
 * Stream into a few long-lived buffers, while meshes and textures come from caches stamped with
 * frame_ and trimmed at the end of Render. When multisampling is on, the field and interface go to
 * an off-screen buffer that is resolved into the window. ReadField and ReadWindow copy the result
 * back from the window's back buffer.
 */
#include "engine/render/gl/GlRenderer.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureLibrary.h"
#include "engine/render/gl/GlShaderSources.h"

namespace engine::render::gl {

namespace {

const std::string SHIELD_TRANSPARENCY = "_ShieldTransparency";
const std::string GLOSSINESS = "_Glossiness";
const std::string TWO_SIDED = "_TwoSided";
// Texture units: the material's or the interface picture, then the two faces.
constexpr int PICTURE_UNIT = 0, REGULAR_UNIT = 1, BOLD_UNIT = 2;
// GL objects not used for this many frames are let go (about ten seconds).
constexpr std::uint64_t KEEP_FRAMES = 600;

}  // namespace

GlRenderer::GlRenderer()
    : lit_(GlShaderSources::LIT_VERTEX, GlShaderSources::LIT_FRAGMENT, "lit"),
      quad_(GlShaderSources::QUAD_VERTEX, GlShaderSources::QUAD_FRAGMENT, "quad"),
      ui_(GlShaderSources::UI_VERTEX, GlShaderSources::UI_FRAGMENT, "interface"),
      blank_(std::make_unique<Texture2D>(1, 1)) {
    // Locations are fixed once a program is linked, so they are looked up once here. A uniform the
    // program does not use gives -1, which glUniform calls ignore.
    litViewProjection_ = lit_.Uniform("uViewProjection");
    litTextureTransform_ = lit_.Uniform("uTextureTransform");
    litToLight_ = lit_.Uniform("uToLight");
    litLightColor_ = lit_.Uniform("uLightColor");
    litSky_ = lit_.Uniform("uAmbientSky");
    litGround_ = lit_.Uniform("uAmbientGround");
    litViewForward_ = lit_.Uniform("uViewForward");
    litTexture_ = lit_.Uniform("uTexture");
    litHasTexture_ = lit_.Uniform("uHasTexture");
    litShield_ = lit_.Uniform("uShield");
    litGloss_ = lit_.Uniform("uGloss");
    litTime_ = lit_.Uniform("uTime");
    quadViewProjection_ = quad_.Uniform("uViewProjection");
    quadSoftness_ = quad_.Uniform("uSoftness");
    uiScreen_ = ui_.Uniform("uScreen");
    uiPicture_ = ui_.Uniform("uPicture");
    uiRegular_ = ui_.Uniform("uRegular");
    uiBold_ = ui_.Uniform("uBold");
    blank_->name = "Blank";

    glGenBuffers(1, &instanceBuffer_);

    glGenVertexArrays(1, &quadVao_);
    glGenBuffers(1, &quadBuffer_);
    // glVertexAttribPointer records the buffer bound at that moment in the vertex array. Stream
    // later replaces the storage but keeps the buffer name, so this layout never has to be set
    // again.
    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_);
    const GLsizei qs = sizeof(QuadVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, qs, reinterpret_cast<void*>(offsetof(QuadVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, qs, reinterpret_cast<void*>(offsetof(QuadVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, qs, reinterpret_cast<void*>(offsetof(QuadVertex, color)));

    glGenVertexArrays(1, &uiVao_);
    glGenBuffers(1, &uiBuffer_);
    // The same arrangement for the interface, with two-dimensional positions and a fourth input,
    // kind, at location 3.
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiBuffer_);
    const GLsizei us = sizeof(UiVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, us, reinterpret_cast<void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, us, reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, us, reinterpret_cast<void*>(offsetof(UiVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, us, reinterpret_cast<void*>(offsetof(UiVertex, kind)));
    glBindVertexArray(0);

    // Sampler units are stored in the program and glUniform acts on the current one, so each
    // program is made current first and the values then last for its life.
    ui_.Use();
    glUniform1i(uiPicture_, PICTURE_UNIT);
    glUniform1i(uiRegular_, REGULAR_UNIT);
    glUniform1i(uiBold_, BOLD_UNIT);
    lit_.Use();
    glUniform1i(litTexture_, PICTURE_UNIT);

    // The renderer's name tells whether drawing is done on the processor, where multisampling is
    // left off because the extra samples cost too much.
    std::string renderer = Description();
    const bool software = renderer.find("llvmpipe") != std::string::npos || renderer.find("softpipe") != std::string::npos ||
                          renderer.find("Software") != std::string::npos || renderer.find("SWR") != std::string::npos;
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // At most four samples: a limit of 8 gives 4 and a limit of 2 gives 2. A limit of 1 becomes 0,
    // which means drawing straight into the window.
    samples_ = software ? 0 : std::min(4, static_cast<int>(most));
    if (samples_ < 2) samples_ = 0;
}

// Makes the multisampled buffers on first use and gives them new storage when the field's size
// changes; otherwise it returns at once. Both attachments need the same size and sample count to
// be complete. On failure samples_ stays 0 from then on, so the caller must read it again after
// this call.
void GlRenderer::PrepareSamples(int width, int height) {
    if (sampleFramebuffer_ != 0 && width == sampleWidth_ && height == sampleHeight_) return;
    if (sampleFramebuffer_ == 0) {
        glGenFramebuffers(1, &sampleFramebuffer_);
        glGenRenderbuffers(1, &sampleColor_);
        glGenRenderbuffers(1, &sampleDepth_);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, sampleColor_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, sampleDepth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, sampleFramebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sampleColor_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sampleDepth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) samples_ = 0;  // draw straight instead
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    sampleWidth_ = width;
    sampleHeight_ = height;
}

// The sample buffers exist only once a multisampled frame has been drawn. The programs and the
// mesh cache free their own GL objects after this body, so the context must still be current then.
GlRenderer::~GlRenderer() {
    if (sampleFramebuffer_ != 0) {
        glDeleteFramebuffers(1, &sampleFramebuffer_);
        glDeleteRenderbuffers(1, &sampleColor_);
        glDeleteRenderbuffers(1, &sampleDepth_);
    }
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteBuffers(1, &quadBuffer_);
    glDeleteBuffers(1, &uiBuffer_);
    glDeleteVertexArrays(1, &quadVao_);
    glDeleteVertexArrays(1, &uiVao_);
}

// Needs a current context. A string the driver does not give becomes "?", so the constructor can
// search the result without a null check.
std::string GlRenderer::Description() {
    auto text = [](GLenum name) {
        const GLubyte* s = glGetString(name);
        return s != nullptr ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    return "OpenGL " + text(GL_VERSION) + " | " + text(GL_RENDERER);
}

// Stores the values for the next Render and makes no GL call. The field's origin is in GL's window
// coordinates, counted from the bottom left. Sizes of zero or less make Render fall back to the
// frame's size.
void GlRenderer::SetViewport(int x, int y, int width, int height, int drawableWidth, int drawableHeight) {
    x_ = x;
    y_ = y;
    width_ = width;
    height_ = height;
    drawableWidth_ = drawableWidth;
    drawableHeight_ = drawableHeight;
}

// Replaces the buffer's contents and leaves it bound to target. The caller keeps one capacity, in
// bytes, per buffer. From 0, 1000 bytes reserve 1500; a later 1200 fits, and 1600 grows it to
// 2400.
template <typename T>
void GlRenderer::Stream(GLuint buffer, GLenum target, const std::vector<T>& data, std::size_t& capacity) {
    glBindBuffer(target, buffer);
    std::size_t bytes = data.size() * sizeof(T);
    if (bytes > capacity) {
        // Grow with room to spare so a busier frame does not reallocate every time.
        capacity = bytes + bytes / 2;
        glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    } else {
        // Orphan the old storage so the driver need not wait for the last frame's draws.
        glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    }
    if (bytes > 0) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data.data());
}

// A missing picture binds the one-pixel blank, so the unit never keeps the texture of an earlier
// draw.
void GlRenderer::BindPicture(const Texture2D* texture, int unit) {
    textures_.Bind(texture != nullptr ? *texture : *blank_, unit, frame_);
}

// The frame number goes up before anything is bound, so whatever this frame uses is stamped with
// it and has age zero when the caches are trimmed at the end.
void GlRenderer::Render(const RenderFrame& frame) {
    ++frame_;
    drawCalls_ = 0;
    int w = width_ > 0 ? width_ : frame.width, h = height_ > 0 ? height_ : frame.height;
    int dw = drawableWidth_ > 0 ? drawableWidth_ : w, dh = drawableHeight_ > 0 ? drawableHeight_ : h;

    // Clearing obeys the scissor, which a frame without multisampling leaves on. It must be off
    // here for the letterbox colour to reach the whole window.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, dw, dh);
    glClearColor(letterboxColor.r, letterboxColor.g, letterboxColor.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // With samples the field is drawn into its own buffer from its corner, then resolved into place.
    if (samples_ > 0) PrepareSamples(w, h);
    // Read after PrepareSamples, which may have just turned multisampling off.
    const bool sampled = samples_ > 0;
    const int ox = sampled ? 0 : x_, oy = sampled ? 0 : y_;
    if (sampled) glBindFramebuffer(GL_FRAMEBUFFER, sampleFramebuffer_);
    glViewport(ox, oy, w, h);
    glScissor(ox, oy, w, h);
    glEnable(GL_SCISSOR_TEST);
    glClearColor(frame.clearColor.r, frame.clearColor.g, frame.clearColor.b, 1.0f);
    // A depth clear does nothing while depth writes are masked, so the mask is opened first.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // Front faces run clockwise on screen (the engine's left-handed convention).
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    // The source colour is added unscaled, so the shaders' output has to be already multiplied by
    // its alpha.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    if (frame.hasCamera) {
        // One upload holds the instances of all batches. Both DrawMeshes passes read from it, so
        // it has to come before them.
        Stream(instanceBuffer_, GL_ARRAY_BUFFER, frame.instances, instanceCapacity_);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDisable(GL_BLEND);
        DrawMeshes(frame, false);
        glEnable(GL_BLEND);
        // From here on things are tested against the opaque meshes' depth but write none, so
        // blended surfaces do not hide one another. What is drawn later lies on top: shadows,
        // transparent meshes, lines, then particles.
        glDepthMask(GL_FALSE);
        DrawQuads(frame.shadows, frame, 0.85f);
        DrawMeshes(frame, true);
        DrawQuads(frame.lines, frame, 0.5f);
        DrawQuads(frame.particles, frame, 0.6f);
        glDepthMask(GL_TRUE);
    }
    // The interface covers the field in drawing order alone. Culling is switched off explicitly
    // because the mesh passes leave it on or off according to their last material.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    DrawInterface(frame);
    glBindVertexArray(0);
    if (sampled) {
        // A blit obeys the scissor, which still sits at the sample buffer's corner. For a field
        // 600 wide at x 100 it would cover columns 0 to 599 and cut the last 100 of the target's
        // 100 to 699.
        glDisable(GL_SCISSOR_TEST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, sampleFramebuffer_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // Resolving a multisampled buffer needs source and target rectangles of equal size, so
        // this moves the picture but cannot scale it.
        glBlitFramebuffer(0, 0, w, h, x_, y_, x_ + w, y_ + h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    textures_.Trim(frame_, KEEP_FRAMES);
    meshes_.Trim(frame_, KEEP_FRAMES);
}

// Draws the batches of one kind, opaque or transparent, in the frame's order. Depth and blending
// are the caller's job, and the instances must already be in instanceBuffer_.
void GlRenderer::DrawMeshes(const RenderFrame& frame, bool transparent) {
    lit_.Use();
    glUniformMatrix4fv(litViewProjection_, 1, GL_FALSE, frame.viewProjection.data.data());
    glUniform3f(litToLight_, frame.toLight.x, frame.toLight.y, frame.toLight.z);
    glUniform3f(litLightColor_, frame.lightColor.r, frame.lightColor.g, frame.lightColor.b);
    glUniform3f(litSky_, frame.ambientSky.r, frame.ambientSky.g, frame.ambientSky.b);
    glUniform3f(litGround_, frame.ambientGround.r, frame.ambientGround.g, frame.ambientGround.b);
    glUniform3f(litViewForward_, frame.cameraForward.x, frame.cameraForward.y, frame.cameraForward.z);
    glUniform1f(litTime_, frame.time);
    glEnable(GL_CULL_FACE);
    for (const MeshBatch& batch : frame.batches) {
        if (batch.transparent != transparent || batch.instanceCount == 0) continue;
        const Material& m = *batch.material;
        // Binding comes before the attribute calls below, since those are recorded in whichever
        // vertex array is bound. It may also upload the mesh and leave that mesh's own buffer
        // bound.
        const GlMeshCache::Entry& entry = meshes_.Bind(*batch.mesh, frame_);
        // A batch naming a sub-mesh beyond the mesh's last one is skipped.
        if (batch.subMesh >= static_cast<int>(entry.subMeshes.size())) continue;
        auto [firstIndex, indexCount] = entry.subMeshes[static_cast<std::size_t>(batch.subMesh)];
        if (indexCount == 0) continue;
        // Per-instance inputs read this batch's stretch of the shared instance buffer.
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        const GLsizei stride = sizeof(MeshInstance);
        // The draw call counts instances from zero, so the batch's start goes into the pointers
        // instead: a first instance of 10 begins ten MeshInstance sizes into the buffer. Batches
        // sharing a mesh therefore need these pointers set anew.
        const std::size_t base = static_cast<std::size_t>(batch.firstInstance) * sizeof(MeshInstance);
        // An attribute holds at most four floats, so the matrix takes locations 3 to 6, its parts
        // starting 0, 16, 32 and 48 bytes into model. A divisor of 1 advances them once per
        // instance instead of once per vertex.
        for (int c = 0; c < 4; ++c) {
            glEnableVertexAttribArray(static_cast<GLuint>(3 + c));
            glVertexAttribPointer(static_cast<GLuint>(3 + c), 4, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(base + offsetof(MeshInstance, model) + sizeof(float) * 4 * static_cast<std::size_t>(c)));
            glVertexAttribDivisor(static_cast<GLuint>(3 + c), 1);
        }
        glEnableVertexAttribArray(7);
        glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(MeshInstance, color)));
        glVertexAttribDivisor(7, 1);
        glEnableVertexAttribArray(8);
        glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(MeshInstance, emission)));
        glVertexAttribDivisor(8, 1);

        // With no library or no texture found, the flag is 0 and the blank is bound.
        const Texture2D* texture = frame.textures != nullptr ? frame.textures->Find(m.mainTexture) : nullptr;
        glUniform1f(litHasTexture_, texture != nullptr ? 1.0f : 0.0f);
        BindPicture(texture, PICTURE_UNIT);
        glUniform4f(litTextureTransform_, m.mainTextureScale.x, m.mainTextureScale.y, m.mainTextureOffset.x, m.mainTextureOffset.y);
        glUniform1f(litShield_, m.GetFloat(SHIELD_TRANSPARENCY));
        glUniform1f(litGloss_, m.GetFloat(GLOSSINESS));
        // Closed shapes are seen only from outside; a two-sided material shows its back faces too.
        if (m.GetFloat(TWO_SIDED) > 0.0f) glDisable(GL_CULL_FACE);
        else glEnable(GL_CULL_FACE);
        // The offset is in bytes: a sub-mesh starting at index 6 begins at byte 24 of the 32-bit
        // index buffer.
        glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT,
                                reinterpret_cast<void*>(static_cast<std::size_t>(firstIndex) * sizeof(std::uint32_t)),
                                batch.instanceCount);
        ++drawCalls_;
    }
}

// Draws a plain vertex list, three vertices to a triangle, in one call. Culling is off so both
// sides show; DrawMeshes turns it on again for itself. Depth and blending stay as Render set them.
void GlRenderer::DrawQuads(const std::vector<QuadVertex>& quads, const RenderFrame& frame, float softness) {
    if (quads.empty()) return;
    glDisable(GL_CULL_FACE);
    quad_.Use();
    glUniformMatrix4fv(quadViewProjection_, 1, GL_FALSE, frame.viewProjection.data.data());
    glUniform1f(quadSoftness_, softness);
    glBindVertexArray(quadVao_);
    Stream(quadBuffer_, GL_ARRAY_BUFFER, quads, quadCapacity_);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(quads.size()));
    ++drawCalls_;
}

void GlRenderer::DrawInterface(const RenderFrame& frame) {
    if (frame.ui.empty()) return;
    ui_.Use();
    // The same fallback as in Render, so the interface is measured against the size of the
    // viewport it is drawn in.
    glUniform2f(uiScreen_, static_cast<float>(width_ > 0 ? width_ : frame.width), static_cast<float>(height_ > 0 ? height_ : frame.height));
    glBindVertexArray(uiVao_);
    Stream(uiBuffer_, GL_ARRAY_BUFFER, frame.ui, uiCapacity_);
    // The two font pictures stay bound for the whole interface; the batches change just the
    // picture unit.
    BindPicture(frame.regularFont, REGULAR_UNIT);
    BindPicture(frame.boldFont, BOLD_UNIT);
    // Batches are ranges of the one uploaded vertex list. With no depth test their order decides
    // what covers what.
    for (const UiBatch& batch : frame.uiBatches) {
        if (batch.vertexCount == 0) continue;
        BindPicture(batch.texture != nullptr ? batch.texture : frame.uiAtlas, PICTURE_UNIT);
        glDrawArrays(GL_TRIANGLES, batch.firstVertex, batch.vertexCount);
        ++drawCalls_;
    }
}

namespace {

// The pixels of a rectangle of the back buffer, top row first, opaque.
void ReadPixels(int x, int y, int width, int height, PngFile& out) {
    out.width = width;
    out.height = height;
    out.rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Applies to the window's framebuffer, which Render leaves bound. The back buffer's contents
    // are undefined after a swap, so reading belongs between Render and the swap.
    glReadBuffer(GL_BACK);
    std::vector<std::uint8_t> rows(out.rgba.size());
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL gives the bottom row first; files keep the top row first.
    const std::size_t stride = static_cast<std::size_t>(width) * 4u;
    // For a height of 3, output row 0 comes from GL row 2, row 1 from row 1 and row 2 from row 0.
    for (int r = 0; r < height; ++r)
        std::copy_n(rows.begin() + static_cast<std::ptrdiff_t>(stride * static_cast<std::size_t>(height - 1 - r)), stride,
                    out.rgba.begin() + static_cast<std::ptrdiff_t>(stride * static_cast<std::size_t>(r)));
    // The picture is opaque whatever blending left in the alpha channel.
    for (std::size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
}

}  // namespace

// Needs a positive size from SetViewport, even though Render can do without one. On false, out is
// left untouched.
bool GlRenderer::ReadField(PngFile& out) const {
    if (width_ <= 0 || height_ <= 0) return false;
    ReadPixels(x_, y_, width_, height_, out);
    return true;
}

// Takes the whole drawable, letterbox bars included, and likewise fails without touching out when
// its size was not set.
bool GlRenderer::ReadWindow(PngFile& out) const {
    if (drawableWidth_ <= 0 || drawableHeight_ <= 0) return false;
    ReadPixels(0, 0, drawableWidth_, drawableHeight_, out);
    return true;
}

}  // namespace engine::render::gl
