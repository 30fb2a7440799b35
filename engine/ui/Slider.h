#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

// A value in [minValue, maxValue] (0..1 unless set), optionally whole numbers. onValueChanged is raised
// with the new value only when the value changes; SetValueWithoutNotify never raises it. A press or a
// drag sets the value from the pointer's place along the slider's area: the parent of the handle, else
// the parent of the fill, else the slider's own rectangle.
//
// The fill rectangle is stretched from the start to the value (or, when it carries a filled image, its
// fillAmount follows the value); the handle rectangle's anchors sit at the value.
class Slider : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Slider() = default;

    engine::core::Event<float> onValueChanged;

    float value() const { return value_; }
    // Clamped to the range (rounded when wholeNumbers); NaN is refused.
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    // The value as a fraction of the range (0 when the range is empty).
    float normalizedValue() const;
    void SetNormalizedValue(float n);

    float minValue() const { return minValue_; }
    // Changing the range re-clamps the value, raising onValueChanged when that changes it.
    void SetMinValue(float v);
    float maxValue() const { return maxValue_; }
    void SetMaxValue(float v);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool v);
    Direction direction() const { return direction_; }
    void SetDirection(Direction d);

    RectTransform* fillRect() const { return fillRect_.get(); }
    void SetFillRect(RectTransform* r);
    RectTransform* handleRect() const { return handleRect_.get(); }
    void SetHandleRect(RectTransform* r);

    void OnPointerDown(Vector2 screen) override;
    void OnDrag(Vector2 screen) override;
    void RemapReferences(const engine::core::ReferenceMap& map) override;

private:
    void Set(float v, bool notify);
    float ClampValue(float v) const;
    void UpdateVisuals();
    void UpdateDrag(Vector2 screen);
    RectTransform* DragArea() const;

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
    Direction direction_ = Direction::LeftToRight;
    engine::core::Ref<RectTransform> fillRect_;
    engine::core::Ref<RectTransform> handleRect_;
};

}  // namespace engine::ui
