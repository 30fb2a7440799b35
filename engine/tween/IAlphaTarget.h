#pragma once

namespace engine::tween {

// Anything with an opacity alone that fade tweens can drive (panel groups). When the implementer is
// also a scene object, its tweens stop untouched once it is freed.
class IAlphaTarget {
public:
    virtual ~IAlphaTarget() = default;
    virtual float GetAlpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
};

}  // namespace engine::tween
