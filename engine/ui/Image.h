#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {

// A picture filling the object's rectangle, tinted by its colour. A filled image shows only the part
// given by fillAmount, for bars and radial timers.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // fillOrigin values: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; radial fills 0 bottom,
    // 1 right, 2 top, 3 left (Radial90: 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right).

    Image() = default;

    const Sprite& sprite() const { return sprite_; }
    void SetSprite(Sprite s) { sprite_ = std::move(s); }
    Type type() const { return type_; }
    void SetType(Type t) { type_ = t; }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m) { fillMethod_ = m; }
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int o) { fillOrigin_ = o; }
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool v) { fillClockwise_ = v; }
    // In [0, 1]; values outside are clamped, NaN is refused.
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool v) { preserveAspect_ = v; }

    // A soft drop shadow drawn under the image: none while its colour is fully transparent. It spreads
    // `spread` canvas units beyond the rectangle on every side and is moved by `offset`; it fades with
    // the image.
    Color shadowColor() const { return shadowColor_; }
    engine::math::Vector2 shadowOffset() const { return shadowOffset_; }
    float shadowSpread() const { return shadowSpread_; }
    void SetShadow(Color color, engine::math::Vector2 offset, float spread) {
        shadowColor_ = color;
        shadowOffset_ = offset;
        shadowSpread_ = spread;
    }

    // Sizes the rectangle to the sprite's pixels (one canvas unit per pixel); nothing without a sprite.
    void SetNativeSize();

private:
    Sprite sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    float fillAmount_ = 1.0f;
    bool preserveAspect_ = false;
    Color shadowColor_{0.0f, 0.0f, 0.0f, 0.0f};
    engine::math::Vector2 shadowOffset_{0.0f, 0.0f};
    float shadowSpread_ = 0.0f;
};

}  // namespace engine::ui
