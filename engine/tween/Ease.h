#pragma once

namespace engine::tween {

// Easing curves (Penner's set). Each maps the share of a tween's time that has passed, in [0, 1], to the
// share of the way its value has gone; every curve gives exactly 0 at 0 and exactly 1 at 1.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The library's default easing for tweens (sequences default to Linear): a quick start that slows
// into the end value, the usual choice for interface motion.
inline constexpr Ease DEFAULT_EASE = Ease::OutQuad;

}  // namespace engine::tween
