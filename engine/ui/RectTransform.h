#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/ITransformListener.h"
#include "engine/core/Ref.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine::core {
class Transform;
}

namespace engine::ui {

class Canvas;
class LayoutQueue;

// The layout rectangle of an interface object. It sits beside the object's Transform, which keeps the
// parenting, rotation and scale: the parent rectangle is the RectTransform on the parent object (an
// object whose parent has none lays out against an empty rectangle at the parent's origin).
//
// Units. Anchors and the pivot are fractions (0..1 is the parent's or the own rectangle; values outside
// are allowed). Positions and sizes are canvas units. Canvas space has its origin at the bottom-left corner
// of the canvas; screen space is canvas space times the canvas scale factor, in pixels from the
// bottom-left corner of the screen.
//
// Layout is computed from the parent's rectangle each time it is read, so a screen or parent change shows
// at once. The pivot's place is also written into the Transform's local position (x and y, z kept) on
// every read and setter and by the canvas's layout pass once per frame (Canvas::LateUpdate), so the
// Transform's world position of an interface object is its pivot in screen pixels. The pass writes only
// the rectangles for which something changed since they were last written (see LayoutQueue): their
// Transform was moved or put under another parent, or a rectangle above, the canvas or the screen changed. Moving the Transform
// directly (a tween of the local position, SetPosition with a screen point) is taken over into
// anchoredPosition at the next read, as long as the parent is the same; after a change of parent the
// anchored position is kept and the local position follows it. Parent interface objects with
// worldPositionStays = false: a world-preserving reparent under a scaled canvas rescales the child.
//
// A RectTransform on a root canvas is driven by the canvas: it covers the screen (size = screen size /
// scale factor, pivot at the centre) and ignores its setters.
class RectTransform : public engine::core::Component, public engine::core::ITransformListener {
public:
    using Vector2 = engine::math::Vector2;
    using Vector3 = engine::math::Vector3;
    using Quaternion = engine::math::Quaternion;
    using Rect = engine::math::Rect;
    using Matrix4x4 = engine::math::Matrix4x4;
    using Corners = std::array<Vector2, 4>;

    enum class Axis { Horizontal, Vertical };
    enum class Edge { Left, Right, Top, Bottom };

    RectTransform() = default;
    // A copy carries the layout and what was last written; it joins no layout queue until it is attached.
    RectTransform(const RectTransform& other);
    ~RectTransform() override;

    Vector2 anchorMin() const;
    void SetAnchorMin(Vector2 v);
    Vector2 anchorMax() const;
    void SetAnchorMax(Vector2 v);
    // Both anchors at once.
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 pivot() const;
    // Keeps the anchored position: the rectangle moves around the fixed pivot point.
    void SetPivot(Vector2 v);
    // The pivot's offset from the anchor reference point (the anchors' box point at the pivot fractions).
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 v);
    // Size minus the part the anchors give (equal to the size when both anchors coincide).
    Vector2 sizeDelta() const;
    void SetSizeDelta(Vector2 v);
    // Lower-left and upper-right corners relative to the lower-left and upper-right anchors.
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 v);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 v);

    // From the Transform.
    Vector3 localScale() const;
    void SetLocalScale(Vector3 s);
    Quaternion localRotation() const;
    void SetLocalRotation(Quaternion q);

    // The rectangle in its own local space (origin at the pivot), in canvas units.
    Rect rect() const;
    // Keeps the anchors and the pivot; sets the size along one axis.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one edge of the parent, `inset` units inside it, with the given size along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // The RectTransform of the parent object, or null.
    RectTransform* parentRectTransform() const;
    // The nearest canvas on this object or above it, and the top-most one.
    Canvas* canvas() const;
    Canvas* rootCanvas() const;
    // True when a root canvas on this object drives the rectangle.
    bool isDrivenByCanvas() const;
    // The scale factor of the root canvas, 1 outside any canvas.
    float scaleFactor() const;

    // Corners in screen pixels, in the order bottom-left, top-left, top-right, bottom-right of the own
    // rectangle, after rotation and scale of this object and its parents.
    Corners GetWorldCorners() const;
    // The same corners in canvas units.
    Corners GetCanvasCorners() const;
    // Axis-aligned bounds of the corners, in pixels or in canvas units.
    Rect screenRect() const;
    Rect canvasRect() const;

    Vector2 LocalToScreenPoint(Vector2 local) const;
    Vector2 LocalToCanvasPoint(Vector2 local) const;
    // The point of the own local space (origin at the pivot) under a screen point; false when the
    // rectangle is flattened to nothing (a zero scale).
    bool ScreenPointToLocalPoint(Vector2 screen, Vector2& local) const;
    // Inside the own rectangle, edges included; an empty or collapsed rectangle contains nothing.
    bool ContainsScreenPoint(Vector2 screen) const;

    // The pivot's place in screen pixels; setting it changes the anchored position.
    Vector2 screenPosition() const;
    void SetScreenPosition(Vector2 screen);

    // Writes the layout into the Transform now (the layout pass does this every frame).
    void ForceUpdateRectTransform() const { Sync(); }

    // Local space of this object to canvas units (origin at the canvas's bottom-left corner).
    Matrix4x4 LocalToCanvasMatrix() const;
    Matrix4x4 LocalToScreenMatrix() const;

    void RemapReferences(const engine::core::ReferenceMap& map) override;
    void OnAttached() override;
    void OnDetaching() override;
    void OnLocalPositionChanged() override;
    void OnParentChainChanged() override;

protected:
    // Shown again: laid out at the next pass (the pass lets go of rectangles that are not shown).
    void OnEnable() override { Enqueue(); }

private:
    friend class LayoutQueue;

    Canvas* DrivingCanvas() const;
    Rect ParentRect() const;
    Vector2 AnchorReference() const;
    // Runs a change of the layout settings unless the canvas drives this rectangle; a change of the
    // rectangle's size or placement in its parent (`resizes`) also queues the rectangles below it.
    template <typename Change>
    void Edit(Change&& change, bool resizes);
    // Waits for the next layout pass.
    void Enqueue();
    // Takes over a direct move of the Transform, then writes the pivot's place into it.
    void Sync() const;
    static Matrix4x4 NodeToCanvasMatrix(const engine::core::Transform& node, Canvas** root);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    mutable Vector2 anchoredPosition_{0.0f, 0.0f};
    // What the last Sync wrote into the Transform, to tell a direct move of it from our own write.
    mutable bool applied_ = false;
    mutable Vector2 appliedLocal_{0.0f, 0.0f};
    mutable engine::core::Ref<engine::core::Transform> appliedParent_;
    // What the hierarchy gives (the canvas driving this rectangle, the rectangles on the parent and
    // nearest above), for the hierarchy version it was found in.
    struct Found {
        std::uint64_t version = 0;
        Canvas* driving = nullptr;
        RectTransform* parent = nullptr;
        RectTransform* above = nullptr;
    };
    const Found& Hierarchy() const;
    mutable Found found_;
    // While Sync writes the Transform: its own write is no change to lay out again.
    mutable bool syncing_ = false;
    LayoutQueue* queue_ = nullptr;
    std::ptrdiff_t queueSlot_ = -1;
};

}  // namespace engine::ui
