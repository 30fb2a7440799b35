#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/tween/TweenCore.h"

namespace engine::tween {

// A tween of one value reached through a getter and a setter: float, Vector2/3/4, Quaternion (the
// short way round) or Color. The start value is read when the tween first moves, unless it was given.
template <typename T>
class ValueTween final : public TweenCore {
    static_assert(std::is_same_v<T, float> || std::is_same_v<T, engine::math::Vector2> ||
                      std::is_same_v<T, engine::math::Vector3> || std::is_same_v<T, engine::math::Vector4> ||
                      std::is_same_v<T, engine::math::Quaternion> || std::is_same_v<T, engine::math::Color>,
                  "tweens animate float, Vector2, Vector3, Vector4, Quaternion or Color values");

public:
    using Getter = engine::core::SmallFunction<T()>;
    using Setter = engine::core::SmallFunction<void(T)>;

    ValueTween(Getter getter, Setter setter, T endValue, float duration)
        : TweenCore(duration), getter_(std::move(getter)), setter_(std::move(setter)), end_(endValue) {}

    const T& startValue() const { return start_; }
    const T& endValue() const { return end_; }
    void SetStartValue(T value) {
        start_ = value;
        hasStart_ = true;
    }

    bool SwapToFrom() override {
        if (started() || TargetGone() || !getter_) return false;
        start_ = end_;
        end_ = getter_();
        hasStart_ = true;
        return true;
    }

    static T Interpolate(const T& a, const T& b, float t) {
        if constexpr (std::is_same_v<T, float>) {
            return a + (b - a) * t;
        } else if constexpr (std::is_same_v<T, engine::math::Quaternion>) {
            return engine::math::Quaternion::SlerpUnclamped(a, b, t);
        } else if constexpr (std::is_same_v<T, engine::math::Color>) {
            return engine::math::Color::LerpUnclamped(a, b, t);
        } else if constexpr (std::is_same_v<T, engine::math::Vector4>) {
            return a + (b - a) * t;
        } else {
            return T::LerpUnclamped(a, b, t);
        }
    }

protected:
    void Startup() override {
        if (hasStart_ || TargetGone() || !getter_) return;
        start_ = getter_();
        hasStart_ = true;
    }

    void Apply(float, float toEased, bool, CallbackQueue&) override {
        // A freed target is never touched; the manager kills the tween at its next step.
        if (!hasStart_ || TargetGone() || !setter_) return;
        setter_(Interpolate(start_, end_, toEased));
    }

private:
    Getter getter_;
    Setter setter_;
    T start_{};
    T end_{};
    bool hasStart_ = false;
};

}  // namespace engine::tween
