#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine::ui {

class Canvas;
class RectTransform;

// Something a canvas draws in its object's rectangle (a picture or a text). Its colour's alpha is its
// opacity. A graphic takes pointer input when it is a raycast target, active and enabled, under a canvas,
// the point is inside its rectangle and no canvas group on it or above it turns blocksRaycasts off.
// An interface object needs a RectTransform: one is added when the graphic wakes, if missing (objects of
// the template scene never wake, so give them one yourself).
class Graphic : public engine::core::Component {
public:
    using Color = engine::math::Color;
    using Vector2 = engine::math::Vector2;

    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    float alpha() const { return color_.a; }
    void SetAlpha(float a) { color_.a = a; }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool v) { raycastTarget_ = v; }

    RectTransform* rectTransform() const;
    // The nearest canvas on this object or above it.
    Canvas* canvas() const;
    // The colour to draw with: alpha multiplied by the canvas groups above.
    Color DrawColor() const;
    // Whether a pointer at this screen point would hit this graphic (see the class comment).
    bool Raycast(Vector2 screen) const;

protected:
    Graphic() = default;
    explicit Graphic(Color c) : color_(c) {}
    void Awake() override;

private:
    Color color_ = Color::white();
    bool raycastTarget_ = true;
};

}  // namespace engine::ui
