/*
 * Computes an interface rectangle from its anchors, pivot and size within the parent's rectangle,
 * and keeps the object's Transform in step with the result. Setters of the layout settings go
 * through Edit, which calls Sync before and after the change; Sync takes over outside moves and
 * then writes the local position. Conversions to canvas and screen space multiply the Transforms
 * up to the root canvas, so they sync the chain first. Rectangles that may be out of date wait in
 * the world's LayoutQueue.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutQueue.h"

namespace engine::ui {

using engine::core::GameObject;
using engine::core::Transform;
using engine::math::Matrix4x4;
using engine::math::Quaternion;
using engine::math::Rect;
using engine::math::Vector2;
using engine::math::Vector3;

namespace {

Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

// The x-y part of an affine map, inverted; false when it flattens the plane.
bool InvertPlanar(const Matrix4x4& m, Vector2 p, Vector2& out) {
    float a = m.m(0, 0), b = m.m(0, 1), c = m.m(1, 0), d = m.m(1, 1);
    // With scale 2 and a translation of 10 on both axes, the point 30 gives (2 * 20) / 4 = 10. A
    // zero or non-finite determinant has no usable inverse, and `out` is then left untouched.
    float det = a * d - b * c;
    if (det == 0.0f || !std::isfinite(det)) return false;
    float x = p.x - m.m(0, 3);
    float y = p.y - m.m(1, 3);
    out = {(d * x - b * y) / det, (a * y - c * x) / det};
    return true;
}

Vector2 Planar(const Matrix4x4& m, Vector2 p) {
    Vector3 r = m.MultiplyPoint3x4({p.x, p.y, 0.0f});
    return {r.x, r.y};
}

}  // namespace

// The queue pointer, the slot and the hierarchy cache start at their defaults on purpose: with a
// copied slot, the copy's destructor would clear the original's entry in the queue.
RectTransform::RectTransform(const RectTransform& other)
    : Component(other),
      anchorMin_(other.anchorMin_),
      anchorMax_(other.anchorMax_),
      pivot_(other.pivot_),
      sizeDelta_(other.sizeDelta_),
      anchoredPosition_(other.anchoredPosition_),
      applied_(other.applied_),
      appliedLocal_(other.appliedLocal_),
      appliedParent_(other.appliedParent_) {}

RectTransform::~RectTransform() {
    // The queue keeps bare pointers, so the entry has to go before the memory does. Remove does
    // nothing for a rectangle that is not waiting.
    if (queue_ != nullptr) queue_->Remove(*this);
}

void RectTransform::Enqueue() {
    if (queue_ == nullptr) {
        // These checks run only until a queue is found; after that the pointer is kept. Without a
        // queue the rectangle is still laid out whenever a read calls Sync.
        if (!gameObject().scene().runsLifecycle() || world().tearingDown()) return;
        queue_ = &world().System<LayoutQueue>();
    }
    queue_->Add(*this);
}

void RectTransform::OnAttached() {
    // A listener that is already there stays, which is why OnDetaching clears the listener only
    // when it is this rectangle.
    if (transform().listener() == nullptr) transform().SetListener(this);
    Enqueue();
    // Rectangles below may have been laid out without this one as their parent rectangle, so their
    // places can change now.
    LayoutQueue::AddBelow(gameObject());
}

void RectTransform::OnDetaching() {
    if (transform().listener() == this) transform().SetListener(nullptr);
    if (queue_ != nullptr) queue_->Remove(*this);
    // The rectangles below lose the parent rectangle they were laid out in.
    LayoutQueue::AddBelow(gameObject());
}

void RectTransform::OnLocalPositionChanged() {
    if (!syncing_) Enqueue();
}

void RectTransform::OnParentChainChanged() { Enqueue(); }

namespace {
// The nearest RectTransform strictly above the node.
RectTransform* RectAbove(const Transform& node) {
    for (const Transform* p = node.parent(); p != nullptr; p = p->parent())
        if (RectTransform* rt = p->GetComponent<RectTransform>()) return rt;
    return nullptr;
}
}  // namespace

const RectTransform::Found& RectTransform::Hierarchy() const {
    std::uint64_t version = world().hierarchyVersion();
    // Sync and rect() ask for these pointers on each call, so they are looked up again only when
    // the world's hierarchy version has changed.
    if (found_.version != version) {
        Canvas* c = GetComponent<Canvas>();
        found_.driving = c != nullptr && c->isRootCanvas() ? c : nullptr;
        Transform* p = transform().parent();
        found_.parent = p != nullptr ? p->GetComponent<RectTransform>() : nullptr;
        // Unlike `parent`, this skips objects without a rectangle. The first gives the rectangle
        // to lay out in, the second the next one to sync on the way up.
        found_.above = RectAbove(transform());
        found_.version = version;
    }
    return found_;
}

Canvas* RectTransform::DrivingCanvas() const { return Hierarchy().driving; }

bool RectTransform::isDrivenByCanvas() const { return DrivingCanvas() != nullptr; }

// For a driven rectangle both anchors are zero, so its whole size comes from sizeDelta(), in
// agreement with rect().
Vector2 RectTransform::anchorMin() const { return isDrivenByCanvas() ? Vector2::zero() : anchorMin_; }
Vector2 RectTransform::anchorMax() const { return isDrivenByCanvas() ? Vector2::zero() : anchorMax_; }
Vector2 RectTransform::pivot() const { return isDrivenByCanvas() ? Vector2{0.5f, 0.5f} : pivot_; }

Vector2 RectTransform::sizeDelta() const {
    if (Canvas* c = DrivingCanvas()) return c->size();
    return sizeDelta_;
}

template <typename Change>
void RectTransform::Edit(Change&& change, bool resizes) {
    if (isDrivenByCanvas()) return;
    // Take over any direct move of the Transform before the settings change, write the result after.
    Sync();
    change();
    Sync();
    // Children are laid out in rect(), which is measured from the pivot and does not contain the
    // anchored position. A plain move therefore leaves their local positions valid and queues
    // nothing.
    if (resizes) LayoutQueue::AddBelow(gameObject());
}

Vector2 RectTransform::anchoredPosition() const {
    if (Canvas* c = DrivingCanvas()) return c->size() * 0.5f;
    // A direct move of the Transform that was not taken over yet would otherwise be missing from
    // the result.
    Sync();
    return anchoredPosition_;
}

void RectTransform::SetAnchorMin(Vector2 v) { Edit([&] { anchorMin_ = v; }, true); }

void RectTransform::SetAnchorMax(Vector2 v) { Edit([&] { anchorMax_ = v; }, true); }

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    Edit(
        [&] {
            anchorMin_ = min;
            anchorMax_ = max;
        },
        true);
}

void RectTransform::SetPivot(Vector2 v) { Edit([&] { pivot_ = v; }, true); }

void RectTransform::SetAnchoredPosition(Vector2 v) { Edit([&] { anchoredPosition_ = v; }, false); }

void RectTransform::SetSizeDelta(Vector2 v) { Edit([&] { sizeDelta_ = v; }, true); }

// With anchored position 10, size delta 100 and pivot 0.5 on one axis, offsetMin is -40 and
// offsetMax is 60.
Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Mul(sizeDelta(), pivot()); }

Vector2 RectTransform::offsetMax() const {
    Vector2 p = pivot();
    return anchoredPosition() + Mul(sizeDelta(), Vector2{1.0f - p.x, 1.0f - p.y});
}

void RectTransform::SetOffsetMin(Vector2 v) {
    Edit([&] {
        // The opposite corner has to stay in place, so the size shrinks by the offset and the
        // pivot moves by the rest of its fraction. From anchored position 10, size delta 100 and
        // pivot 0.5, setting -20 gives offset 20, size delta 80 and anchored position 20;
        // offsetMax is still 60.
        Vector2 offset = v - (anchoredPosition_ - Mul(sizeDelta_, pivot_));
        sizeDelta_ -= offset;
        anchoredPosition_ += Mul(offset, Vector2{1.0f - pivot_.x, 1.0f - pivot_.y});
    }, true);
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Edit([&] {
        // Here the lower-left corner stays: with pivot 0.25 and offset 40 the size delta grows by
        // 40 and the anchored position by 10.
        Vector2 offset = v - (anchoredPosition_ + Mul(sizeDelta_, Vector2{1.0f - pivot_.x, 1.0f - pivot_.y}));
        sizeDelta_ += offset;
        anchoredPosition_ += Mul(offset, pivot_);
    }, true);
}

Vector3 RectTransform::localScale() const { return transform().localScale(); }
void RectTransform::SetLocalScale(Vector3 s) { transform().SetLocalScale(s); }
Quaternion RectTransform::localRotation() const { return transform().localRotation(); }
void RectTransform::SetLocalRotation(Quaternion q) { transform().SetLocalRotation(q); }

RectTransform* RectTransform::parentRectTransform() const { return Hierarchy().parent; }

Canvas* RectTransform::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

Canvas* RectTransform::rootCanvas() const {
    Canvas* c = canvas();
    return c != nullptr ? c->rootCanvas() : nullptr;
}

float RectTransform::scaleFactor() const {
    Canvas* c = rootCanvas();
    return c != nullptr ? c->scaleFactor() : 1.0f;
}

Rect RectTransform::ParentRect() const {
    RectTransform* p = parentRectTransform();
    return p != nullptr ? p->rect() : Rect{};
}

Rect RectTransform::rect() const {
    if (Canvas* c = DrivingCanvas()) {
        Vector2 s = c->size();
        return {-0.5f * s.x, -0.5f * s.y, s.x, s.y};
    }
    Rect pr = ParentRect();
    // The anchors give a share of the parent and the size delta is added to it: a parent 800 wide
    // with anchors 0.25 and 0.75 and size delta -20 gives 380. The result is not clamped, so a
    // large negative size delta makes it negative.
    float w = pr.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x;
    float h = pr.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y;
    return {-pivot_.x * w, -pivot_.y * h, w, h};
}

Vector2 RectTransform::AnchorReference() const {
    Rect pr = ParentRect();
    // Anchors 0.2 and 0.6 with pivot 0.5 give the fraction 0.4; in a parent that starts at -400
    // and is 800 wide, the reference lies at -80.
    float ax = anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x;
    float ay = anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y;
    return {pr.x + pr.width * ax, pr.y + pr.height * ay};
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Edit([&] {
        Rect pr = ParentRect();
        // Solves the formula in rect() for the size delta: size 300 in a parent 800 wide with
        // anchors 0.25 apart needs 300 - 200 = 100.
        if (axis == Axis::Horizontal) sizeDelta_.x = size - pr.width * (anchorMax_.x - anchorMin_.x);
        else sizeDelta_.y = size - pr.height * (anchorMax_.y - anchorMin_.y);
    }, true);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    Edit([&] {
        bool horizontal = edge == Edge::Left || edge == Edge::Right;
        bool fromMax = edge == Edge::Right || edge == Edge::Top;
        float anchor = fromMax ? 1.0f : 0.0f;
        float piv = horizontal ? pivot_.x : pivot_.y;
        // The pivot's distance from the chosen edge, negative when counted back from the right or
        // top. Inset 10, size 100 and pivot 0.25 give 35 from the left and -85 from the right.
        // Both anchors meet on that edge, so the size delta is the size itself.
        float pos = fromMax ? -inset - size * (1.0f - piv) : inset + size * piv;
        if (horizontal) {
            anchorMin_.x = anchorMax_.x = anchor;
            sizeDelta_.x = size;
            anchoredPosition_.x = pos;
        } else {
            anchorMin_.y = anchorMax_.y = anchor;
            sizeDelta_.y = size;
            anchoredPosition_.y = pos;
        }
    }, true);
}

void RectTransform::Sync() const {
    // Parents first, so the whole chain of Transforms is current when this one is written.
    if (RectTransform* above = Hierarchy().above) above->Sync();
    // OnLocalPositionChanged reads this flag. The destructor puts the earlier value back on each
    // way out, the canvas return included, and a nested Sync cannot clear the flag for the outer
    // one.
    struct Writing {
        bool& flag;
        bool was;
        explicit Writing(bool& f) : flag(f), was(f) { flag = true; }
        ~Writing() { flag = was; }
    } writing(syncing_);
    if (Canvas* c = DrivingCanvas()) {
        c->ApplyTransform();
        return;
    }
    Transform& t = transform();
    Transform* parent = t.parent();
    // If 100 was written last and 130 is found now, the anchored position grows by 30, and with an
    // unchanged reference the target is 130 too, so nothing is written back. After a change of
    // parent the two numbers belong to different spaces and are not compared.
    Vector3 lp = t.localPosition();
    // Someone moved the Transform since our last write: the move becomes part of the anchored position.
    if (applied_ && appliedParent_.get() == parent && (lp.x != appliedLocal_.x || lp.y != appliedLocal_.y))
        anchoredPosition_ += Vector2{lp.x - appliedLocal_.x, lp.y - appliedLocal_.y};
    Vector2 target = AnchorReference() + anchoredPosition_;
    if (lp.x != target.x || lp.y != target.y) t.SetLocalPosition({target.x, target.y, lp.z});
    applied_ = true;
    appliedLocal_ = target;
    // Taking a new handle costs two atomic counts; the same parent keeps the one there is.
    if (appliedParent_.get() != parent) appliedParent_.Reset(parent);
}

Matrix4x4 RectTransform::NodeToCanvasMatrix(const Transform& node, Canvas** root) {
    Matrix4x4 m = Matrix4x4::identity();
    *root = nullptr;
    // The loop below reads local positions, so they have to be current. A node without a rectangle
    // depends on the nearest one above it.
    if (RectTransform* rt = node.GetComponent<RectTransform>()) rt->Sync();
    else if (RectTransform* above = RectAbove(node)) above->Sync();
    for (const Transform* t = &node; t != nullptr; t = t->parent()) {
        Canvas* c = t->GetComponent<Canvas>();
        if (c != nullptr && c->isRootCanvas()) {
            *root = c;
            // Canvas space: origin at the bottom-left corner instead of the centre.
            Vector2 half = c->size() * 0.5f;
            // Returning here leaves the root canvas's own position and scale out of the matrix. On
            // an 800 by 600 canvas its centre becomes (400, 300).
            return Matrix4x4::Translate({half.x, half.y, 0.0f}) * m;
        }
        // Each parent is multiplied on the left, so a point passes through the node's own
        // transform first and the outermost one last.
        m = Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale()) * m;
    }
    // Without a root canvas the matrix covers the whole parent chain and `root` stays null;
    // callers then use a scale factor of 1.
    return m;
}

Matrix4x4 RectTransform::LocalToCanvasMatrix() const {
    Canvas* root = nullptr;
    return NodeToCanvasMatrix(transform(), &root);
}

Matrix4x4 RectTransform::LocalToScreenMatrix() const {
    Canvas* root = nullptr;
    Matrix4x4 m = NodeToCanvasMatrix(transform(), &root);
    float s = root != nullptr ? root->scaleFactor() : 1.0f;
    // At scale factor 2 the canvas point (100, 50) lands on the pixel (200, 100).
    return Matrix4x4::Scale({s, s, s}) * m;
}

Vector2 RectTransform::LocalToScreenPoint(Vector2 local) const { return Planar(LocalToScreenMatrix(), local); }
Vector2 RectTransform::LocalToCanvasPoint(Vector2 local) const { return Planar(LocalToCanvasMatrix(), local); }

RectTransform::Corners RectTransform::GetWorldCorners() const {
    Matrix4x4 m = LocalToScreenMatrix();
    Rect r = rect();
    return {Planar(m, {r.xMin(), r.yMin()}), Planar(m, {r.xMin(), r.yMax()}), Planar(m, {r.xMax(), r.yMax()}),
            Planar(m, {r.xMax(), r.yMin()})};
}

RectTransform::Corners RectTransform::GetCanvasCorners() const {
    Matrix4x4 m = LocalToCanvasMatrix();
    Rect r = rect();
    return {Planar(m, {r.xMin(), r.yMin()}), Planar(m, {r.xMin(), r.yMax()}), Planar(m, {r.xMax(), r.yMax()}),
            Planar(m, {r.xMax(), r.yMin()})};
}

namespace {
// Looks at all four corners, because after a rotation or a negative scale the first one need not
// be the lowest or leftmost.
Rect Bounds(const RectTransform::Corners& c) {
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vector2& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}
}  // namespace

Rect RectTransform::screenRect() const { return Bounds(GetWorldCorners()); }
Rect RectTransform::canvasRect() const { return Bounds(GetCanvasCorners()); }

bool RectTransform::ScreenPointToLocalPoint(Vector2 screen, Vector2& local) const {
    return InvertPlanar(LocalToScreenMatrix(), screen, local);
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    Rect r = rect();
    // The negated comparisons also turn away a NaN size, which `<= 0` would let through.
    if (!(r.width > 0.0f) || !(r.height > 0.0f)) return false;
    Vector2 p;
    // The test is made in local space, where the rectangle's sides are parallel to the axes
    // however the object is rotated.
    if (!ScreenPointToLocalPoint(screen, p)) return false;
    return p.x >= r.xMin() && p.x <= r.xMax() && p.y >= r.yMin() && p.y <= r.yMax();
}

Vector2 RectTransform::screenPosition() const { return LocalToScreenPoint(Vector2::zero()); }

void RectTransform::SetScreenPosition(Vector2 screen) {
    Edit([&] {
        Matrix4x4 parentToScreen = Matrix4x4::identity();
        // The anchored position is measured in the parent's space, so the parent's matrix is
        // needed, not this object's own. Without a parent the screen point is used as it is.
        if (const Transform* p = transform().parent()) {
            Canvas* root = nullptr;
            parentToScreen = NodeToCanvasMatrix(*p, &root);
            float s = root != nullptr ? root->scaleFactor() : 1.0f;
            parentToScreen = Matrix4x4::Scale({s, s, s}) * parentToScreen;
        }
        Vector2 inParent;
        // A parent flattened by a zero scale has no inverse; the anchored position then stays
        // unchanged.
        if (!InvertPlanar(parentToScreen, screen, inParent)) return;
        // Undoes the sum in Sync: for a point at 250 and a reference at -80 this stores 330, and
        // the Sync that ends Edit writes 250.
        anchoredPosition_ = inParent - AnchorReference();
    }, false);
}

// Sync compares this parent with the current one. If a copy kept pointing at the original's
// parent, a direct move would look like a change of parent and be lost.
void RectTransform::RemapReferences(const engine::core::ReferenceMap& map) { map.Remap(appliedParent_); }

}  // namespace engine::ui
