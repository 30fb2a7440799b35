#pragma once

#include "engine/math/Vector2.h"

namespace engine::platform {

// The play field's place in the window: the largest rectangle of the field's shape (9:16 portrait)
// centred in the drawable area, bars filling the rest. Converts the window's pointer positions (points
// from the top-left corner, which on a high-density display differ from pixels) into screen pixels of
// the field from its bottom-left corner.
struct Letterbox {
    static constexpr int FIELD_WIDTH = 9;
    static constexpr int FIELD_HEIGHT = 16;

    // The field's rectangle in drawable pixels, from the bottom-left corner.
    int x = 0, y = 0, width = 0, height = 0;

    // For a drawable of that many pixels; an empty drawable gives an empty field.
    static Letterbox Fit(int drawableWidth, int drawableHeight, int aspectWidth = FIELD_WIDTH, int aspectHeight = FIELD_HEIGHT);

    // A window point (top-left origin, in window points) as a field pixel (bottom-left origin); `inside`
    // tells whether it lies on the field.
    engine::math::Vector2 ToScreen(engine::math::Vector2 windowPoint, int windowWidth, int windowHeight, int drawableWidth,
                                   int drawableHeight, bool* inside = nullptr) const;
};

}  // namespace engine::platform
