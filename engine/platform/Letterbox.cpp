/*
 * Fit computes the field's rectangle once, and ToScreen scales pointer points to drawable pixels
 * before subtracting its corner, so both need the same drawable size.
 */
#include "engine/platform/Letterbox.h"

#include <algorithm>
#include <cstdint>

namespace engine::platform {

// Divisions round down: 1920 x 1080 at 9:16 gives width 607, height 1079, x 656 and y 0.
Letterbox Letterbox::Fit(int dw, int dh, int aw, int ah) {
    Letterbox box;
    if (dw <= 0 || dh <= 0 || aw <= 0 || ah <= 0) return box;
    // Integer arithmetic so that an exact 9:16 drawable (540 x 960) fills the window without a bar.
    std::int64_t width = std::min<std::int64_t>(dw, static_cast<std::int64_t>(dh) * aw / ah);
    box.width = static_cast<int>(width);
    box.height = static_cast<int>(std::min<std::int64_t>(dh, width * ah / aw));
    box.x = (dw - box.width) / 2;
    box.y = (dh - box.height) / 2;
    return box;
}

engine::math::Vector2 Letterbox::ToScreen(engine::math::Vector2 p, int ww, int wh, int dw, int dh, bool* inside) const {
    float sx = ww > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1.0f;
    float sy = wh > 0 ? static_cast<float>(dh) / static_cast<float>(wh) : 1.0f;
    float px = p.x * sx, py = static_cast<float>(dh) - p.y * sy;
    engine::math::Vector2 screen{px - static_cast<float>(x), py - static_cast<float>(y)};
    // The far edges are exclusive, so x equal to width is outside; outside points are still
    // returned, possibly negative.
    if (inside != nullptr)
        *inside = width > 0 && height > 0 && screen.x >= 0.0f && screen.y >= 0.0f && screen.x < static_cast<float>(width) &&
                  screen.y < static_cast<float>(height);
    return screen;
}

}  // namespace engine::platform
