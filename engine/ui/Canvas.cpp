/*
 * Turns the screen size into a canvas scale, runs the layout pass and lists what is drawn, in
 * order. The root look-up and the scale are worked out on demand inside const getters and kept
 * until the hierarchy version, the screen size or the settings version differs. Each frame the
 * root canvases alone start a layout pass, which hands the subtree to the world's LayoutQueue.
 * Drawing order is not kept: every request walks the loaded scenes for layers, sorts them, then
 * walks each layer for its graphics.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/render/RenderRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutQueue.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

using engine::core::GameObject;
using engine::core::Transform;
using engine::core::World;
using engine::math::Mathf;
using engine::math::Rect;
using engine::math::Vector2;

// A member missing from this list falls back to its default, so a new setting has to be added
// here. The defaults make the copy look up its own root, compute its scale and lay out everything
// on first use.
Canvas::Canvas(const Canvas& other)
    : Component(other),
      scaleMode_(other.scaleMode_),
      referenceResolution_(other.referenceResolution_),
      matchMode_(other.matchMode_),
      match_(other.match_),
      constantScale_(other.constantScale_),
      sortingOrder_(other.sortingOrder_),
      overrideSorting_(other.overrideSorting_) {}

void Canvas::Awake() {
    if (GetComponent<RectTransform>() == nullptr) gameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    // A world can be without a registry, in which case the canvas is simply not listed.
    if (auto* registry = engine::render::RenderRegistry::Of(world())) registry->Add(*this);
}

void Canvas::OnDisable() {
    if (auto* registry = engine::render::RenderRegistry::Of(world())) registry->Remove(*this);
}

void Canvas::SetMatchWidthOrHeight(float match) {
    // A stored NaN would spread through the blended scale into every size and point divided by it.
    if (std::isnan(match)) return;
    match_ = Mathf::Clamp01(match);
    SettingsChanged();
}

void Canvas::SetConstantScaleFactor(float s) {
    // The negated comparison also catches NaN, which a plain s <= 0 would let through. Sizes and
    // screen points are divided by this value.
    if (!(s > 0.0f) || !std::isfinite(s)) return;
    constantScale_ = s;
    SettingsChanged();
}

namespace {

float ScreenScale(float w, float h, Vector2 reference, Canvas::ScreenMatchMode mode, float match) {
    // Guards the divisions and the logarithms below: a zero-sized screen would otherwise give a
    // scale of 0 or minus infinity in the logs.
    if (!(w > 0.0f) || !(h > 0.0f) || !(reference.x > 0.0f) || !(reference.y > 0.0f)) return 1.0f;
    float rw = w / reference.x;
    float rh = h / reference.y;
    switch (mode) {
        case Canvas::ScreenMatchMode::Expand:
            // The smaller ratio keeps at least the reference size on both axes. A 1080×2400 screen
            // against 1080×1920 has ratios 1 and 1.25: Expand gives 1 and a canvas of 1080×2400,
            // Shrink gives 1.25 and 864×1920.
            return std::min(rw, rh);
        case Canvas::ScreenMatchMode::Shrink:
            return std::max(rw, rh);
        case Canvas::ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    // Blend on a log scale so that doubling one side and halving the other cancel out.
    float logW = std::log2(rw);
    float logH = std::log2(rh);
    // With ratios 2 and 0.5 and a match of 0.5, the logs 1 and -1 blend to 0 and the scale is 1,
    // where a plain average would give 1.25.
    return std::exp2(Mathf::LerpUnclamped(logW, logH, match));
}

}  // namespace

float Canvas::scaleFactor() const {
    if (!isRootCanvas()) return rootCanvas()->scaleFactor();
    if (scaleMode_ == ScaleMode::ConstantPixelSize) return constantScale_;
    const engine::core::Screen& screen = world().screen();
    // The settings version starts at 1 and the scaled one at 0, so the first call always computes.
    // The setters only bump the version, leaving the work to the next read.
    if (screen.width != scaledWidth_ || screen.height != scaledHeight_ || settingsScaled_ != settingsVersion_) {
        scale_ = ScreenScale(static_cast<float>(screen.width), static_cast<float>(screen.height), referenceResolution_,
                             matchMode_, match_);
        scaledWidth_ = screen.width;
        scaledHeight_ = screen.height;
        settingsScaled_ = settingsVersion_;
    }
    return scale_;
}

Vector2 Canvas::size() const {
    // A nested canvas has the size its own rectangle was given, not the screen's.
    if (!isRootCanvas()) {
        RectTransform* rt = rectTransform();
        return rt != nullptr ? rt->rect().size() : Vector2::zero();
    }
    const engine::core::Screen& screen = world().screen();
    float s = scaleFactor();
    // On a 1440×3200 screen with the default settings the scale is 1440 / 1080 = 1.333, which
    // gives 1080×2400 units.
    return {static_cast<float>(screen.width) / s, static_cast<float>(screen.height) / s};
}

bool Canvas::isRootCanvas() const { return rootCanvas() == this; }

Canvas* Canvas::rootCanvas() const {
    std::uint64_t version = world().hierarchyVersion();
    if (root_ == nullptr || rootVersion_ != version) {
        const Canvas* root = this;
        // Doesn't stop at the first canvas found: each one higher up replaces the last, so the
        // top-most wins.
        for (const GameObject* o = gameObject().ParentObject(); o != nullptr; o = o->ParentObject())
            if (Canvas* c = o->GetComponent<Canvas>()) root = c;
        root_ = root;
        rootVersion_ = version;
    }
    return const_cast<Canvas*>(root_);
}

RectTransform* Canvas::rectTransform() const { return GetComponent<RectTransform>(); }

bool Canvas::isLayer() const { return isRootCanvas() || overrideSorting_; }

Vector2 Canvas::ScreenToCanvasPoint(Vector2 screen) const { return screen / scaleFactor(); }
Vector2 Canvas::CanvasToScreenPoint(Vector2 canvasPoint) const { return canvasPoint * scaleFactor(); }

Rect Canvas::SafeArea() const {
    const Rect& px = world().screen().safeArea;
    float s = scaleFactor();
    return {px.x / s, px.y / s, px.width / s, px.height / s};
}

void Canvas::ApplyTransform() const {
    if (!isRootCanvas()) return;
    const engine::core::Screen& screen = world().screen();
    float s = scaleFactor();
    Transform& t = transform();
    engine::math::Vector3 centre{static_cast<float>(screen.width) * 0.5f, static_cast<float>(screen.height) * 0.5f,
                                 0.0f};
    // Without a parent, local and world values are the same and can be written directly.
    if (t.parent() == nullptr) {
        t.SetLocalPosition(centre);
        t.SetLocalRotation(engine::math::Quaternion::identity());
        t.SetLocalScale({s, s, s});
        return;
    }
    t.SetPosition(centre);
    t.SetRotation(engine::math::Quaternion::identity());
    // Divides out the parent's scale so that the world scale ends up as s: a parent at 2 and a
    // factor of 1.5 give a local scale of 0.75. A flattened axis, with scale 0, takes s itself to
    // avoid dividing by zero.
    engine::math::Vector3 ps = t.parent()->lossyScale();
    t.SetLocalScale({ps.x != 0.0f ? s / ps.x : s, ps.y != 0.0f ? s / ps.y : s, ps.z != 0.0f ? s / ps.z : s});
}

void Canvas::UpdateLayout() {
    if (!gameObject().activeInHierarchy()) return;
    const engine::core::Screen& screen = world().screen();
    if (screen.width != laidOutWidth_ || screen.height != laidOutHeight_) {
        laidOutWidth_ = screen.width;
        laidOutHeight_ = screen.height;
        layOutAll_ = true;
    }
    if (layOutAll_) {
        // Cleared before the layout runs, so a settings change made during the pass is kept for
        // the next one.
        layOutAll_ = false;
        LayoutQueue::AddBelow(gameObject());
    }
    // Its own rectangle every time: the canvas's Transform follows the screen and whatever carries it.
    if (RectTransform* own = rectTransform()) own->ForceUpdateRectTransform();
    if (queue_ == nullptr) queue_ = &world().System<LayoutQueue>();
    queue_->LayOutUnder(*this);
}

void Canvas::LateUpdate() {
    // Nested canvases are covered by their root's pass and would otherwise be laid out twice.
    if (isRootCanvas()) UpdateLayout();
}

void Canvas::ForceUpdateCanvases(World& world) {
    for (Canvas* c : world.FindObjectsOfType<Canvas>())
        if (c->isRootCanvas()) c->UpdateLayout();
}

namespace {

// Layer canvases of a subtree, depth first.
void CollectLayers(const GameObject& o, std::vector<Canvas*>& out) {
    if (!o.activeInHierarchy()) return;
    for (const auto& component : o.components())
        if (auto* c = dynamic_cast<Canvas*>(component.get()); c != nullptr && c->isLayer() && c->isActiveAndEnabled()) {
            // One entry per object, even if it carries several canvases, or its graphics would be
            // drawn twice.
            out.push_back(c);
            break;
        }
    // Goes on below a layer, and below a disabled canvas too, since overriding canvases may sit at
    // any depth. Those under a disabled one are filtered out by the caller.
    for (std::size_t i = 0; i < o.ChildCount(); ++i) CollectLayers(*o.Child(i), out);
}

// A layer under a disabled or hidden canvas is not drawn.
bool UnderADisabledCanvas(const Canvas& c) {
    for (const GameObject* o = c.gameObject().ParentObject(); o != nullptr; o = o->ParentObject())
        for (const auto& component : o->components())
            if (auto* above = dynamic_cast<const Canvas*>(component.get()); above != nullptr && !above->enabled()) return true;
    return false;
}

// The graphics of a layer's subtree in drawing order; nested layers and switched-off canvases end a branch.
void CollectGraphics(const GameObject& o, bool isSelf, std::vector<Graphic*>& out) {
    if (!o.activeInHierarchy()) return;
    // The starting object is exempt: an overriding canvas would otherwise end its own walk at once
    // and draw nothing.
    if (!isSelf)
        for (const auto& component : o.components())
            if (auto* c = dynamic_cast<const Canvas*>(component.get()); c != nullptr && (c->overrideSorting() || !c->enabled())) return;
    // An object's own graphics go in before its children's, which puts the children on top.
    for (const auto& component : o.components())
        if (auto* g = dynamic_cast<Graphic*>(component.get()); g != nullptr && g->isActiveAndEnabled()) out.push_back(g);
    for (std::size_t i = 0; i < o.ChildCount(); ++i) CollectGraphics(*o.Child(i), false, out);
}

}  // namespace

std::vector<Canvas*> Canvas::CanvasesInDrawOrder(World& world) {
    std::vector<Canvas*> layers;
    CanvasesInDrawOrder(world, layers);
    return layers;
}

void Canvas::CanvasesInDrawOrder(World& world, std::vector<Canvas*>& layers) {
    layers.clear();
    for (const auto& scene : world.loadedScenes())
        for (GameObject* root : scene->rootGameObjects()) CollectLayers(*root, layers);
    layers.erase(std::remove_if(layers.begin(), layers.end(), [](Canvas* c) { return UnderADisabledCanvas(*c); }),
                 layers.end());
    // A stable insertion sort by sorting order: the layers are few, and std::stable_sort would take a buffer
    // from the heap on every call.
    for (std::size_t i = 1; i < layers.size(); ++i) {
        Canvas* moving = layers[i];
        std::size_t j = i;
        // The strict comparison never moves a canvas past an equal one, so ties stay in hierarchy
        // order: orders 5, 0, 5 become 0, then the first 5, then the second.
        for (; j > 0 && layers[j - 1]->sortingOrder() > moving->sortingOrder(); --j) layers[j] = layers[j - 1];
        layers[j] = moving;
    }
}

// A nested canvas without its own sorting reports the place of the layer it draws in. Each call
// gathers and sorts the whole world's layers, so it is costly to ask for every widget.
int Canvas::renderOrder() const {
    if (!isActiveAndEnabled()) return -1;
    const Canvas* layer = this;
    while (!layer->isLayer()) {
        const GameObject* p = layer->gameObject().ParentObject();
        // The search starts at the parent object, so that it moves up instead of finding the same
        // canvas again.
        Canvas* above = p != nullptr ? p->GetComponentInParent<Canvas>() : nullptr;
        if (above == nullptr) break;
        layer = above;
    }
    std::vector<Canvas*> order = CanvasesInDrawOrder(world());
    auto it = std::find(order.begin(), order.end(), layer);
    return it == order.end() ? -1 : static_cast<int>(it - order.begin());
}

void Canvas::AppendGraphicsInDrawOrder(std::vector<Graphic*>& out) const {
    // Appends without clearing, which lets the layers be gathered one after another into a single
    // list.
    if (isActiveAndEnabled()) CollectGraphics(gameObject(), true, out);
}

std::vector<Graphic*> Canvas::AllGraphicsInDrawOrder(World& world) {
    std::vector<Canvas*> layers;
    std::vector<Graphic*> graphics;
    AllGraphicsInDrawOrder(world, layers, graphics);
    return graphics;
}

void Canvas::AllGraphicsInDrawOrder(World& world, std::vector<Canvas*>& layers, std::vector<Graphic*>& graphics) {
    graphics.clear();
    CanvasesInDrawOrder(world, layers);
    for (Canvas* layer : layers) layer->AppendGraphicsInDrawOrder(graphics);
}

}  // namespace engine::ui
