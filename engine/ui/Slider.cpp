/*
 * Turns pointer positions and assigned numbers into a clamped value, and lays out the fill and
 * handle rectangles to match. A drag becomes a fraction of the drag area and goes through
 * SetNormalizedValue to Set. Set clamps, compares, stores and redraws before it raises the event,
 * so listeners find the new value and layout in place.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ReferenceMap.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

using engine::math::Mathf;
using engine::math::Rect;
using engine::math::Vector2;

namespace {
bool Reversed(Slider::Direction d) { return d == Slider::Direction::RightToLeft || d == Slider::Direction::TopToBottom; }
bool Vertical(Slider::Direction d) { return d == Slider::Direction::BottomToTop || d == Slider::Direction::TopToBottom; }
}  // namespace

// The bounds may be given in reverse, such as 10 to 0, so they are sorted before clamping. With
// whole numbers in a range of 0 to 2.6, the value 2.6 rounds to 3 and is clamped back to 2.6.
float Slider::ClampValue(float v) const {
    float lo = std::min(minValue_, maxValue_);
    float hi = std::max(minValue_, maxValue_);
    v = Mathf::Clamp(v, lo, hi);
    // Rounding may step past a bound that is not a whole number; the range wins.
    if (wholeNumbers_) v = Mathf::Clamp(std::nearbyint(v), lo, hi);
    return v;
}

void Slider::Set(float v, bool notify) {
    if (std::isnan(v)) return;
    float next = ClampValue(v);
    // Also stops the recursion when a listener sets the same value again.
    if (next == value_) return;
    value_ = next;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
    if (minValue_ == maxValue_) return 0.0f;
    return Mathf::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::SetNormalizedValue(float n) {
    if (std::isnan(n)) return;
    SetValue(Mathf::Lerp(minValue_, maxValue_, n));
}

void Slider::SetMinValue(float v) {
    if (std::isnan(v) || v == minValue_) return;
    minValue_ = v;
    Set(value_, true);
    // Set returns early when the value still fits, yet its fraction has moved: 5 in 0..10 lies at
    // 0.5, but at 0.375 once the minimum is 2.
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    if (std::isnan(v) || v == maxValue_) return;
    maxValue_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
    if (v == wholeNumbers_) return;
    wholeNumbers_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetDirection(Direction d) {
    direction_ = d;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* r) {
    fillRect_.Reset(r);
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* r) {
    handleRect_.Reset(r);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    bool reversed = Reversed(direction_);
    int axis = Vertical(direction_) ? 1 : 0;
    auto component = [axis](Vector2& v) -> float& { return axis == 0 ? v.x : v.y; };
    if (RectTransform* fill = fillRect_.get()) {
        Vector2 min = Vector2::zero();
        Vector2 max = Vector2::one();
        Image* image = fill->GetComponent<Image>();
        // A filled image shows the fraction itself, so its anchors stay at the full 0..1.
        // Otherwise the anchors are cut: at n = 0.25 the fill spans 0..0.25, or 0.75..1 when
        // reversed.
        if (image != nullptr && image->type() == Image::Type::Filled) image->SetFillAmount(n);
        else if (reversed) component(min) = 1.0f - n;
        else component(max) = n;
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = handleRect_.get()) {
        Vector2 min = Vector2::zero();
        Vector2 max = Vector2::one();
        component(min) = component(max) = reversed ? 1.0f - n : n;
        handle->SetAnchors(min, max);
    }
}

RectTransform* Slider::DragArea() const {
    if (RectTransform* h = handleRect_.get())
        if (RectTransform* p = h->parentRectTransform()) return p;
    if (RectTransform* f = fillRect_.get())
        if (RectTransform* p = f->parentRectTransform()) return p;
    return rectTransform();
}

void Slider::UpdateDrag(Vector2 screen) {
    RectTransform* area = DragArea();
    if (area == nullptr) return;
    Vector2 local;
    if (!area->ScreenPointToLocalPoint(screen, local)) return;
    Rect r = area->rect();
    bool vertical = Vertical(direction_);
    float extent = vertical ? r.height : r.width;
    // Written as a negation so that a NaN extent is refused along with zero and negative ones.
    if (!(extent > 0.0f)) return;
    // With r.x = -50 and a width of 200, local.x = 0 gives 50 / 200 = 0.25, which the reversal
    // below turns into 0.75.
    float n = Mathf::Clamp01(((vertical ? local.y - r.y : local.x - r.x)) / extent);
    if (Reversed(direction_)) n = 1.0f - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(Vector2 screen) {
    Selectable::OnPointerDown(screen);
    if (IsInteractable()) UpdateDrag(screen);
}

void Slider::OnDrag(Vector2 screen) {
    if (IsInteractable()) UpdateDrag(screen);
}

void Slider::RemapReferences(const engine::core::ReferenceMap& map) {
    Selectable::RemapReferences(map);
    map.Remap(fillRect_);
    map.Remap(handleRect_);
}

}  // namespace engine::ui
