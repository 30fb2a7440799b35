/*
 * Fills a RenderFrame from a world in a fixed order: frame settings, camera, light, interface
 * layers, then the scene and the interface. The layers are sorted before the scene is gathered
 * because one that covers the field makes the scene and everything beneath it unnecessary. Meshes
 * go through items_, which is sorted so that equal ones become neighbours and share a batch, while
 * lines, particles and shadows are appended straight to the frame as triangles. Canvases are kept
 * between frames in hierarchy_ and turned into layers_ anew on each call, which CollectInterface
 * then walks.
 */
#include "engine/render/RenderCollector.h"

#include "engine/ui/TextScale.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/FontSet.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TextureLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::render {

using engine::core::GameObject;
using engine::core::Transform;
using engine::core::World;
using engine::math::Color;
using engine::math::Vector3;

namespace {

// Used when the scene has no light: a soft sun from the upper left, slightly in front.
const Vector3 DEFAULT_TO_LIGHT = Vector3::Normalize({-0.35f, 1.0f, -0.45f});

}  // namespace

// mesher_ is given atlas_ here, so atlas_ has to stay declared before it in the class.
RenderCollector::RenderCollector() : mesher_(atlas_) {
    items_.reserve(256);
    hierarchy_.reserve(8);
    layers_.reserve(8);
}

void RenderCollector::Collect(World& world, RenderFrame& frame) {
    frame.Clear();
    frame.width = world.screen().width;
    frame.height = world.screen().height;
    frame.time = world.time().unscaledTime;
    const RenderSettings& settings = world.System<RenderSettings>();
    frame.clearColor = settings.backgroundColor;
    frame.ambientSky = settings.ambientSkyColor;
    frame.ambientGround = settings.ambientGroundColor;
    frame.textures = world.FindSystem<TextureLibrary>();
    // The frame takes addresses of the collector's and the fonts' textures, so both must outlive
    // its use.
    frame.uiAtlas = &atlas_.texture();
    frame.regularFont = fonts_ != nullptr && !fonts_->empty() ? &fonts_->regular()->texture() : nullptr;
    frame.boldFont = fonts_ != nullptr && !fonts_->empty() ? &fonts_->bold()->texture() : nullptr;

    if (Camera* camera = Camera::main(world)) {
        const Transform& t = camera->transform();
        frame.hasCamera = true;
        frame.viewProjection = camera->projectionMatrix() * camera->worldToCameraMatrix();
        frame.cameraPosition = t.position();
        frame.cameraRight = t.right();
        frame.cameraUp = t.up();
        frame.cameraForward = t.forward();
    }
    // Stand until the first light on the list, if there is one, replaces them; further lights have
    // no effect.
    frame.toLight = DEFAULT_TO_LIGHT;
    frame.lightColor = {0.85f, 0.82f, 0.76f, 1.0f};
    RenderRegistry& registry = *RenderRegistry::Of(world);
    if (!registry.lights().empty()) {
        const Light& light = *registry.lights().front();
        frame.toLight = -light.transform().forward();
        frame.lightColor = light.color * light.intensity;
    }
    const int cover = OrderLayers(world, frame.width, frame.height);
    sceneCovered_ = cover >= 0;
    // With four layers and a cover at index 2, layers 2 and 3 are drawn; with no cover, drawing
    // starts at 0.
    const std::size_t firstLayer = cover >= 0 ? static_cast<std::size_t>(cover) : 0;
    if (frame.hasCamera && !sceneCovered_) {
        // Needs toLight, already set, to place shadows; the two after it need the camera's axes.
        CollectMeshes(world, frame);
        CollectLines(world, frame);
        CollectParticles(world, frame);
    }
    CollectInterface(world, frame, firstLayer);
}

// right and up are half extents from the centre c; two triangles share the diagonal v0 to v2,
// giving six vertices a quad.
void RenderCollector::AddQuad(std::vector<QuadVertex>& out, Vector3 c, Vector3 right, Vector3 up, Color color) {
    QuadVertex v0{c - right - up, {0, 0}, color}, v1{c - right + up, {0, 1}, color};
    QuadVertex v2{c + right + up, {1, 1}, color}, v3{c + right - up, {1, 0}, color};
    out.insert(out.end(), {v0, v1, v2, v0, v2, v3});
}

void RenderCollector::CollectMeshes(World& world, RenderFrame& frame) {
    RenderRegistry& registry = *RenderRegistry::Of(world);
    const float shadowStrength = world.System<RenderSettings>().blobShadowStrength;
    items_.clear();
    for (MeshRenderer* renderer : registry.meshRenderers()) {
        const MeshFilter* filter = renderer->GetComponent<MeshFilter>();
        if (filter == nullptr || !filter->sharedMesh || filter->sharedMesh->vertexCount() == 0) continue;
        const Mesh& mesh = *filter->sharedMesh;
        const Transform& t = renderer->transform();
        engine::math::Matrix4x4 model = t.localToWorldMatrix();
        const MaterialPropertyBlock& block = renderer->propertyBlock();
        // The shorter list decides: 3 sub-meshes with 2 materials draw two, and surplus materials
        // are ignored.
        const int subMeshes = std::min(mesh.subMeshCount(), static_cast<int>(renderer->sharedMaterials.size()));
        bool drawn = false;
        for (int s = 0; s < subMeshes; ++s) {
            const Material* material = renderer->sharedMaterials[static_cast<std::size_t>(s)].get();
            if (material == nullptr || mesh.GetTriangles(s).empty()) continue;
            // A block's colour replaces the material's instead of tinting it, and an alpha below 1
            // moves even an opaque material's sub-mesh into the transparent group.
            Color color = block.hasColor ? block.color : material->color;
            bool transparent = material->transparent() || color.a < 1.0f;
            items_.push_back({material->renderQueue, material, &mesh, s, transparent, {model, color, block.emission}});
            drawn = true;
        }
        if (drawn && renderer->castBlobShadow) {
            // The footprint of the mesh's box on the ground, as a disc a little wider than it.
            Vector3 size = Vector3::Scale(mesh.bounds().size, t.lossyScale());
            // 0.6 of the longer side instead of half: a box 2 by 1 gets radius 1.2 at scale 1.
            // fabs keeps mirrored (negative) scales positive.
            float radius = std::max(std::fabs(size.x), std::fabs(size.z)) * 0.6f * renderer->blobShadowScale;
            Vector3 centre = model.MultiplyPoint3x4(mesh.bounds().center);
            // Higher objects cast a fainter shadow, pushed a little away from the light.
            float height = std::max(centre.y, 0.0f);
            // Full strength on the ground, half at height 2.5.
            float fade = 1.0f / (1.0f + height * 0.4f);
            Vector3 away{-frame.toLight.x, 0.0f, -frame.toLight.z};
            // Even at height 0 the disc shifts by 0.06 of the light's sideways lean; at height 1
            // by 0.76.
            Vector3 ground{centre.x + away.x * (height * 0.7f + 0.06f), SHADOW_HEIGHT, centre.z + away.z * (height * 0.7f + 0.06f)};
            AddQuad(frame.shadows, ground, {radius, 0, 0}, {0, 0, radius}, {0, 0, 0, shadowStrength * fade});
        }
    }
    // Opaque items come first whatever their queue; within each group the queue leads, and the
    // rest only brings items of one batch together. std::less is used because plain < on unrelated
    // pointers has no guaranteed order.
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.transparent != b.transparent) return !a.transparent;
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.material != b.material) return std::less<const Material*>()(a.material, b.material);
        if (a.mesh != b.mesh) return std::less<const Mesh*>()(a.mesh, b.mesh);
        return a.subMesh < b.subMesh;
    });
    // A batch opens whenever the key changes, starting at the current instance count: items A, A,
    // B give batches starting at 0 and 2, with counts 2 and 1.
    for (const Item& item : items_) {
        if (frame.batches.empty() || frame.batches.back().material != item.material || frame.batches.back().mesh != item.mesh ||
            frame.batches.back().subMesh != item.subMesh || frame.batches.back().transparent != item.transparent)
            frame.batches.push_back({item.mesh, item.subMesh, item.material, static_cast<int>(frame.instances.size()), 0,
                                     item.transparent});
        frame.instances.push_back(item.instance);
        ++frame.batches.back().instanceCount;
    }
}

void RenderCollector::CollectLines(World& world, RenderFrame& frame) {
    for (LineRenderer* line : RenderRegistry::Of(world)->lineRenderers()) {
        const auto& points = line->positions();
        // Two points are the least that make a stretch, and they keep last at 1 or more for the
        // divisions below.
        if (points.size() < 2 || !line->sharedMaterial) continue;
        Color m = line->sharedMaterial->color;
        // Premultiplied by alpha: full red at alpha 0.5 is stored as 0.5.
        Color c{m.r * m.a, m.g * m.a, m.b * m.a, m.a};
        const engine::math::Matrix4x4 toWorld = line->useWorldSpace ? engine::math::Matrix4x4::identity()
                                                                    : line->transform().localToWorldMatrix();
        const float last = static_cast<float>(points.size() - 1);
        // A ribbon across the view: each stretch is a quad as wide as the line there, u running across.
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            Vector3 a = toWorld.MultiplyPoint3x4(points[i]), b = toWorld.MultiplyPoint3x4(points[i + 1]);
            // Square to both the stretch and the view direction, so the ribbon shows its width to
            // the camera.
            Vector3 across = Vector3::Cross(b - a, frame.cameraForward);
            // A stretch of no length, or one pointing straight along the view, has no sideways
            // direction to normalise.
            if (across.sqrMagnitude() < 1e-12f) continue;
            across = Vector3::Normalize(across);
            // Width follows the point's index, not the distance: three points from width 1 to 0
            // get 1, 0.5 and 0.
            float wa = line->startWidth + (line->endWidth - line->startWidth) * (static_cast<float>(i) / last);
            float wb = line->startWidth + (line->endWidth - line->startWidth) * (static_cast<float>(i + 1) / last);
            QuadVertex a0{a - across * (wa * 0.5f), {0, 0.5f}, c}, a1{a + across * (wa * 0.5f), {1, 0.5f}, c};
            QuadVertex b0{b - across * (wb * 0.5f), {0, 0.5f}, c}, b1{b + across * (wb * 0.5f), {1, 0.5f}, c};
            frame.lines.insert(frame.lines.end(), {a0, b0, b1, a0, b1, a1});
        }
    }
}

void RenderCollector::CollectParticles(World& world, RenderFrame& frame) {
    for (ParticleSystemRenderer* renderer : RenderRegistry::Of(world)->particleRenderers()) {
        const engine::particles::ParticleSystem* system = renderer->particleSystem();
        if (system == nullptr) continue;
        for (const engine::particles::Particle& p : system->particles()) {
            float half = p.size * 0.5f;
            // Premultiplied: an additive particle adds its colour and covers nothing.
            Color c{p.color.r * p.color.a, p.color.g * p.color.a, p.color.b * p.color.a, renderer->additive ? 0.0f : p.color.a};
            AddQuad(frame.particles, p.position, frame.cameraRight * half, frame.cameraUp * half, c);
        }
    }
}

namespace {

// Every canvas of a subtree that is drawn at all, depth first (parents before children).
void CollectCanvases(const GameObject& o, std::vector<engine::ui::Canvas*>& out) {
    // Inactive objects end the walk here, so nothing below them is listed.
    if (!o.activeInHierarchy()) return;
    for (const auto& c : o.components())
        if (auto* canvas = dynamic_cast<engine::ui::Canvas*>(c.get())) {
            // A switched-off canvas hides everything below it, nested canvases included.
            if (!canvas->enabled()) return;
            out.push_back(canvas);
            break;
        }
    for (const Transform* child : o.transform().children()) CollectCanvases(child->gameObject(), out);
}

}  // namespace

void RenderCollector::RefreshCanvasOrder(World& world) {
    RenderRegistry& registry = *RenderRegistry::Of(world);
    // canvasVersion_ starts with all bits set, so the first call does not match an ordinary count
    // and builds the list.
    if (registry.canvasVersion() == canvasVersion_) return;
    canvasVersion_ = registry.canvasVersion();
    // Only when canvases come or go (which every activation change of them or above them causes): their
    // hierarchy order, scenes in load order.
    hierarchy_.clear();
    for (engine::core::Scene* scene : world.LoadedScenes())
        for (GameObject* root : scene->GetRootGameObjects()) CollectCanvases(*root, hierarchy_);
}

// Walks one layer's tree, drawing an object's own graphics before its children so that children
// land on top. The canvas check runs over all components first, so nothing of a skipped object is
// drawn whatever their order. The layer's root is exempt: it may override sorting itself and would
// otherwise end its own walk.
void RenderCollector::AddGraphics(const GameObject& o, bool isLayerRoot, CanvasMesher& mesher, RenderFrame& frame) {
    if (!o.activeInHierarchy()) return;
    for (const auto& c : o.components()) {
        if (!isLayerRoot) {
            // A nested canvas with its own sorting draws as its own layer; a switched-off one hides its tree.
            if (auto* canvas = dynamic_cast<const engine::ui::Canvas*>(c.get()))
                if (canvas->overrideSorting() || !canvas->enabled()) return;
        }
    }
    for (const auto& c : o.components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto* text = dynamic_cast<const engine::ui::Text*>(c.get())) mesher.AddText(*text, frame);
        else if (auto* image = dynamic_cast<const engine::ui::Image*>(c.get())) mesher.AddImage(*image, frame);
    }
    for (const Transform* child : o.transform().children()) AddGraphics(child->gameObject(), false, mesher, frame);
}

bool RenderCollector::CoversField(const engine::ui::Canvas& layer, int width, int height) {
    // Only the layer's own object and its direct children are looked at: a cover is a plain stretched picture
    // at the top of its canvas, and a look this shallow costs nothing per frame.
    auto covers = [&](const GameObject& o) {
        if (!o.activeInHierarchy()) return false;
        const auto* image = o.GetComponent<engine::ui::Image>();
        // Only a plain, solid image counts: a sprite, a partial fill or an alpha below 1 could let
        // the field show through. The negated test also turns down a NaN alpha.
        if (image == nullptr || !image->isActiveAndEnabled() || image->sprite().IsValid() ||
            image->type() == engine::ui::Image::Type::Filled || !(image->DrawColor().a >= 1.0f))
            return false;
        const engine::ui::RectTransform* rt = image->rectTransform();
        if (rt == nullptr) return false;
        const auto c = rt->GetWorldCorners();
        // Upright (a turned picture leaves corners of the field bare) and reaching past every edge.
        const float slack = 0.5f;
        // Corners 0 and 1 must share a side, as must 2 and 3, and 1-2 and 0-3 must be level, each
        // within half a unit.
        if (std::fabs(c[0].x - c[1].x) > slack || std::fabs(c[2].x - c[3].x) > slack || std::fabs(c[1].y - c[2].y) > slack ||
            std::fabs(c[0].y - c[3].y) > slack)
            return false;
        const float x0 = std::min(c[0].x, c[2].x), x1 = std::max(c[0].x, c[2].x);
        const float y0 = std::min(c[0].y, c[2].y), y1 = std::max(c[0].y, c[2].y);
        return x0 <= slack && y0 <= slack && x1 >= static_cast<float>(width) - slack && y1 >= static_cast<float>(height) - slack;
    };
    const GameObject& root = layer.gameObject();
    if (covers(root)) return true;
    for (const Transform* child : root.transform().children())
        if (covers(child->gameObject())) return true;
    return false;
}

int RenderCollector::OrderLayers(World& world, int width, int height) {
    RefreshCanvasOrder(world);
    layers_.clear();
    for (engine::ui::Canvas* c : hierarchy_) {
        // Checked on each call, since hierarchy_ also holds nested canvases that draw in a
        // parent's layer.
        if (!c->isActiveAndEnabled() || !c->isLayer()) continue;
        layers_.push_back(c);
    }
    // By sorting order, equal orders keeping the hierarchy's; an insertion sort, stable without the
    // buffer a library stable sort would allocate (there are only a few canvases).
    for (std::size_t i = 1; i < layers_.size(); ++i)
        for (std::size_t j = i; j > 0 && layers_[j]->sortingOrder() < layers_[j - 1]->sortingOrder(); --j)
            std::swap(layers_[j], layers_[j - 1]);
    // Searching from the top finds the highest cover: if layers 0 and 2 both cover, 2 is returned.
    for (std::size_t i = layers_.size(); i > 0; --i)
        if (CoversField(*layers_[i - 1], width, height)) return static_cast<int>(i - 1);
    return -1;
}

void RenderCollector::CollectInterface(World& world, RenderFrame& frame, std::size_t firstLayer) {
    mesher_.SetTextureLibrary(world.FindSystem<TextureLibrary>());
    mesher_.SetFonts(fonts_);
    const auto* textScale = world.FindSystem<engine::ui::TextScale>();
    // Text keeps its normal size in a world without a TextScale.
    mesher_.SetTextScale(textScale != nullptr ? textScale->scale() : 1.0f);
    // Uses the order OrderLayers left in layers_, so that must have run for this frame; later
    // layers are added last and draw on top.
    for (std::size_t i = firstLayer; i < layers_.size(); ++i) AddGraphics(layers_[i]->gameObject(), true, mesher_, frame);
}

}  // namespace engine::render
