#pragma once

#include "engine/tween/Ease.h"

namespace engine::tween {

// Evaluates the easing curves.
class Easing {
public:
    // Overshoot of the Back curves: about 10 % past the end value.
    static constexpr float DEFAULT_OVERSHOOT = 1.70158f;

    // The curve at `t`; t is clamped to [0, 1]. `overshoot` only shapes the Back curves.
    static float Evaluate(Ease ease, float t, float overshoot = DEFAULT_OVERSHOOT);
};

}  // namespace engine::tween
