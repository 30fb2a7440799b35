#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/CanvasMesher.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/UiAtlas.h"

namespace engine::core {
class GameObject;
class World;
}
namespace engine::ui {
class Canvas;
}

namespace engine::render {

class FontSet;

// Gathers one frame from a world's render list: the main camera, the light, every mesh renderer's
// sub-meshes sorted into batches (render queue, material, mesh), a blob shadow under each renderer that
// casts one (on the ground plane y = 0), line ribbons, particle billboards, and the interface canvases
// in drawing order on top. Keeps its buffers, so a steady frame allocates nothing.
class RenderCollector {
public:
    // Height of the blob shadows above the ground plane, just over the road.
    static constexpr float SHADOW_HEIGHT = 0.015f;

    RenderCollector();
    void SetFonts(FontSet* fonts) { fonts_ = fonts; }
    FontSet* fonts() const { return fonts_; }
    const UiAtlas& atlas() const { return atlas_; }
    // Lets `alias` name one of the atlas's pictures (see UiAtlas::AddAlias).
    bool AliasPicture(const std::string& alias, const std::string& picture) { return atlas_.AddAlias(alias, picture); }
    void SetPictureResolver(std::function<const char*(const std::string&)> resolver) { atlas_.SetAliasResolver(std::move(resolver)); }

    // A layer that covers the whole field with an opaque picture (a video playing, a loading screen) hides
    // the scene and the layers below it: they are neither collected nor drawn.
    void Collect(engine::core::World& world, RenderFrame& frame);
    // True when the last frame collected was hidden under such a layer.
    bool sceneCovered() const { return sceneCovered_; }

private:
    struct Item {
        int queue;
        const Material* material;
        const Mesh* mesh;
        int subMesh;
        bool transparent;
        MeshInstance instance;
    };

    void CollectMeshes(engine::core::World& world, RenderFrame& frame);
    void CollectLines(engine::core::World& world, RenderFrame& frame);
    void CollectParticles(engine::core::World& world, RenderFrame& frame);
    // Puts this frame's layers in drawing order; the index of the top-most one that covers the whole field
    // with an opaque picture (it hides the scene and every layer below it), or -1.
    int OrderLayers(engine::core::World& world, int width, int height);
    void CollectInterface(engine::core::World& world, RenderFrame& frame, std::size_t firstLayer);
    void RefreshCanvasOrder(engine::core::World& world);
    static bool CoversField(const engine::ui::Canvas& layer, int width, int height);
    void AddGraphics(const engine::core::GameObject& object, bool isLayerRoot, CanvasMesher& mesher, RenderFrame& frame);
    static void AddQuad(std::vector<QuadVertex>& out, engine::math::Vector3 centre, engine::math::Vector3 right,
                        engine::math::Vector3 up, engine::math::Color color);

    UiAtlas atlas_;
    CanvasMesher mesher_;
    FontSet* fonts_ = nullptr;
    std::vector<Item> items_;
    std::uint64_t canvasVersion_ = ~std::uint64_t{0};
    // Canvases in hierarchy order (worked out again when canvases come or go), and this frame's layers in
    // drawing order.
    std::vector<engine::ui::Canvas*> hierarchy_;
    std::vector<engine::ui::Canvas*> layers_;
    bool sceneCovered_ = false;
};

}  // namespace engine::render
