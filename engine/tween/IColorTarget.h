#pragma once

#include "engine/math/Color.h"

namespace engine::tween {

// Anything with a colour that colour and fade tweens can drive (text, images). When the implementer
// is also a scene object, its tweens stop untouched once it is freed.
class IColorTarget {
public:
    virtual ~IColorTarget() = default;
    virtual engine::math::Color GetColor() const = 0;
    virtual void SetColor(engine::math::Color color) = 0;
};

}  // namespace engine::tween
