#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine::render {

class Material;
class Mesh;
class Texture2D;
class TextureLibrary;

// One object drawn by a batch: its placement and its colours.
struct MeshInstance {
    engine::math::Matrix4x4 model;
    engine::math::Color color;
    engine::math::Color emission;
};

// Every instance of one sub-mesh with one material: one draw call.
struct MeshBatch {
    const Mesh* mesh = nullptr;
    int subMesh = 0;
    const Material* material = nullptr;
    int firstInstance = 0;
    int instanceCount = 0;
    bool transparent = false;
};

// A corner of a flat quad in world space (blob shadows, particle billboards); uv 0..1 across the quad.
struct QuadVertex {
    engine::math::Vector3 position;
    engine::math::Vector2 uv;
    engine::math::Color color;
};

// A corner of an interface triangle in screen pixels (origin bottom-left).
struct UiVertex {
    enum Kind : int { Picture = 0, RegularText = 1, BoldText = 2 };
    engine::math::Vector2 position;
    engine::math::Vector2 uv;
    engine::math::Color color;
    // Picture: sampled from the batch's texture; text: a distance field of the regular or bold face.
    float kind = 0.0f;
    // Text only: how strongly a dark outline surrounds the letters (0 none, 1 full).
    float outline = 0.0f;
};

// Interface triangles drawn with one picture texture: null for the interface atlas.
struct UiBatch {
    const Texture2D* texture = nullptr;
    int firstVertex = 0;
    int vertexCount = 0;
};

// What one frame draws, collected from the world by RenderCollector and handed to a back end. Its
// buffers keep their capacity from frame to frame.
struct RenderFrame {
    int width = 0;
    int height = 0;
    float time = 0.0f;
    engine::math::Color clearColor;

    bool hasCamera = false;
    engine::math::Matrix4x4 viewProjection;
    engine::math::Vector3 cameraPosition;
    engine::math::Vector3 cameraRight;
    engine::math::Vector3 cameraUp;
    engine::math::Vector3 cameraForward;

    // Towards the light (unit length), its colour times intensity, and the ambient from above and below.
    engine::math::Vector3 toLight{0.0f, 1.0f, 0.0f};
    engine::math::Color lightColor = engine::math::Color::white();
    engine::math::Color ambientSky;
    engine::math::Color ambientGround;

    std::vector<MeshInstance> instances;
    // Opaque batches first, then transparent ones.
    std::vector<MeshBatch> batches;
    // Six vertices (two triangles) per quad.
    std::vector<QuadVertex> shadows;
    // Line ribbons and particle billboards, blended over the scene in one pass (premultiplied colour).
    std::vector<QuadVertex> lines;
    std::vector<QuadVertex> particles;
    std::vector<UiVertex> ui;
    std::vector<UiBatch> uiBatches;

    // Where a back end finds the pictures: materials' textures by name, the interface atlas, the faces.
    const TextureLibrary* textures = nullptr;
    const Texture2D* uiAtlas = nullptr;
    const Texture2D* regularFont = nullptr;
    const Texture2D* boldFont = nullptr;

    void Clear() {
        hasCamera = false;
        instances.clear();
        batches.clear();
        shadows.clear();
        lines.clear();
        particles.clear();
        ui.clear();
        uiBatches.clear();
    }
    // Draw calls a back end makes for this frame: one per batch, one for the shadows, one for the
    // lines, one for the particles and one per interface batch.
    int DrawCalls() const {
        return static_cast<int>(batches.size()) + (shadows.empty() ? 0 : 1) + (lines.empty() ? 0 : 1) +
               (particles.empty() ? 0 : 1) + static_cast<int>(uiBatches.size());
    }
};

}  // namespace engine::render
