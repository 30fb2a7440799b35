#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine::core {
class World;
}

namespace engine::ui {

class Graphic;
class LayoutQueue;
class RectTransform;

// The root of a widget tree drawn over the camera's view (screen-space overlay). A root canvas covers
// the screen read from world().screen(): its size in canvas units is the screen size divided by
// scaleFactor(). The canvas's own Transform is driven to the screen centre with the scale factor as
// its scale, so interface objects' world positions are screen pixels.
//
// Scaling with the screen size (the default) compares the screen with the reference resolution,
// 1080×1920. MatchWidthOrHeight blends the two ratios on a log scale by matchWidthOrHeight (0 = width,
// 1 = height). The default is 0: the game's rows (top bar, card hands, shop slots) are laid out across
// the 1080-unit width, and every portrait phone is at least as tall as 9:16, so matching the width keeps
// every row on screen and gives taller screens more height instead of cutting the sides.
//
// Drawing order: canvases by sortingOrder (equal orders in hierarchy order: scenes in load order, then
// depth first); inside a canvas, depth first with parents before children and earlier siblings before
// later ones. Later means on top. A canvas below another canvas draws as part of its parent's tree unless
// it overrides the sorting, in which case it is placed among the canvases by its own sortingOrder.
class Canvas : public engine::core::Component {
public:
    using Vector2 = engine::math::Vector2;
    using Rect = engine::math::Rect;

    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    static constexpr Vector2 REFERENCE_RESOLUTION{1080.0f, 1920.0f};

    Canvas() = default;
    // A copy carries the settings; what it works out and lays out is its own.
    Canvas(const Canvas& other);

    ScaleMode scaleMode() const { return scaleMode_; }
    void SetScaleMode(ScaleMode m) {
        scaleMode_ = m;
        SettingsChanged();
    }
    Vector2 referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vector2 r) {
        referenceResolution_ = r;
        SettingsChanged();
    }
    ScreenMatchMode screenMatchMode() const { return matchMode_; }
    void SetScreenMatchMode(ScreenMatchMode m) {
        matchMode_ = m;
        SettingsChanged();
    }
    float matchWidthOrHeight() const { return match_; }
    // Clamped to [0, 1].
    void SetMatchWidthOrHeight(float match);
    // The scale used with ConstantPixelSize; must be above 0 (others are refused).
    float constantScaleFactor() const { return constantScale_; }
    void SetConstantScaleFactor(float s);

    // Screen pixels per canvas unit, computed from the current screen; a nested canvas uses its root's.
    // A screen or reference without area gives 1.
    float scaleFactor() const;
    // Size in canvas units.
    Vector2 size() const;

    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool v) { overrideSorting_ = v; }
    // Place in the drawing order of this world's canvases (0 is drawn first); -1 when not drawn.
    int renderOrder() const;

    // A root canvas has no canvas above it.
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    RectTransform* rectTransform() const;

    Vector2 ScreenToCanvasPoint(Vector2 screen) const;
    Vector2 CanvasToScreenPoint(Vector2 canvasPoint) const;
    // The device's safe area in canvas units (origin at the bottom-left corner).
    Rect SafeArea() const;

    // Writes every active interface object's layout under this canvas into its Transform. Only those for
    // which something changed since they were last written are written again (see LayoutQueue); a change
    // of the screen or of this canvas's scaling counts for all of them.
    void UpdateLayout();
    // The layout pass of every root canvas of the world.
    static void ForceUpdateCanvases(engine::core::World& world);

    // Canvases that draw as their own layer (root canvases and nested ones that override the sorting),
    // active and enabled, in drawing order.
    static std::vector<Canvas*> CanvasesInDrawOrder(engine::core::World& world);
    // The same into `out` (cleared first): with a list kept between calls, no allocation once it has room.
    static void CanvasesInDrawOrder(engine::core::World& world, std::vector<Canvas*>& out);
    // The active, enabled graphics this canvas draws as its own layer, in drawing order, appended to `out`.
    void AppendGraphicsInDrawOrder(std::vector<Graphic*>& out) const;
    // Every graphic of the world in drawing order: what a renderer draws, and what input hits from the end.
    static std::vector<Graphic*> AllGraphicsInDrawOrder(engine::core::World& world);
    // The same into `graphics` (cleared first), with `layers` as the kept list of the layers on the way.
    static void AllGraphicsInDrawOrder(engine::core::World& world, std::vector<Canvas*>& layers,
                                       std::vector<Graphic*>& graphics);

    void LateUpdate() override;

    // Engine side: places the canvas's Transform at the screen centre with the scale factor.
    void ApplyTransform() const;
    // Draws as its own layer (root, or nested with its own sorting).
    bool isLayer() const;

protected:
    void Awake() override;
    // On the world's render list while active and enabled, so a renderer finds the canvases at once.
    void OnEnable() override;
    void OnDisable() override;

private:
    // Scaling settings changed: the next pass lays out everything below, and the scale is worked out
    // again.
    void SettingsChanged() {
        ++settingsVersion_;
        layOutAll_ = true;
    }

    ScaleMode scaleMode_ = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution_ = REFERENCE_RESOLUTION;
    ScreenMatchMode matchMode_ = ScreenMatchMode::MatchWidthOrHeight;
    float match_ = 0.0f;
    float constantScale_ = 1.0f;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;

    // The top-most canvas at or above this one, for the hierarchy version it was found in.
    mutable const Canvas* root_ = nullptr;
    mutable std::uint64_t rootVersion_ = 0;
    // The scale factor worked out last, for the screen size and settings it was worked out for.
    mutable int scaledWidth_ = -1;
    mutable int scaledHeight_ = -1;
    mutable unsigned settingsScaled_ = 0;
    mutable float scale_ = 1.0f;
    unsigned settingsVersion_ = 1;
    // The screen size of the last layout pass, and whether the next one lays out everything below.
    int laidOutWidth_ = -1;
    int laidOutHeight_ = -1;
    bool layOutAll_ = true;
    LayoutQueue* queue_ = nullptr;
};

}  // namespace engine::ui
