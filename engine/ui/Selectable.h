#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine::ui {

class Graphic;
class RectTransform;

// Base of the widgets that take presses (button, toggle, slider). The event system hands a press to the
// first active, enabled selectable found from the hit graphic up its parents; a selectable that is not
// interactable (itself, or through a canvas group above it) keeps the press and does nothing with it.
class Selectable : public engine::core::Component {
public:
    using Vector2 = engine::math::Vector2;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool v);
    // Interactable, active and enabled, and allowed by every canvas group above.
    bool IsInteractable() const;
    // Between a pointer press on it and the release.
    bool isPressed() const { return pressed_; }

    // The graphic that shows the widget's state (optional; a renderer may tint it).
    Graphic* targetGraphic() const { return targetGraphic_.get(); }
    void SetTargetGraphic(Graphic* g);
    RectTransform* rectTransform() const;

    // Pointer entry points, called by the event system with screen positions in pixels.
    virtual void OnPointerDown(Vector2 screen);
    virtual void OnPointerUp(Vector2 screen);
    // Press and release over this same selectable.
    virtual void OnPointerClick(Vector2 screen);
    // The pointer moved while this selectable holds the press.
    virtual void OnDrag(Vector2 screen);

    void RemapReferences(const engine::core::ReferenceMap& map) override;

protected:
    Selectable() = default;
    // A copy carries the settings, not a press in progress.
    Selectable(const Selectable& other)
        : Component(other), interactable_(other.interactable_), targetGraphic_(other.targetGraphic_) {}
    void Awake() override;
    void OnDisable() override;

private:
    bool interactable_ = true;
    bool pressed_ = false;
    engine::core::Ref<Graphic> targetGraphic_;
};

}  // namespace engine::ui
