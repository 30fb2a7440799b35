#pragma once

#include "engine/math/Color.h"

namespace Tarvix::App {

// Colours and sizes shared by the interface screens, in canvas units of the 1080 x 1920 reference canvas.
struct UiPalette {
    using Color = engine::math::Color;

    static constexpr Color BACKDROP{0.05f, 0.07f, 0.12f, 0.78f};
    static constexpr Color BAR{0.12f, 0.16f, 0.24f, 0.92f};
    static constexpr Color WINDOW{0.97f, 0.96f, 0.92f, 1.0f};
    // The one colour of the main action on each screen (Play, the ad bonus, the reroll).
    static constexpr Color ACCENT{1.0f, 0.55f, 0.1f, 1.0f};
    static constexpr Color SECONDARY{0.25f, 0.45f, 0.8f, 1.0f};
    static constexpr Color MUTED{0.62f, 0.64f, 0.68f, 1.0f};
    static constexpr Color GOLD{1.0f, 0.82f, 0.2f, 1.0f};
    static constexpr Color RAYS{1.0f, 0.93f, 0.6f, 0.45f};
    static constexpr Color TEXT_LIGHT{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Color TEXT_DARK{0.16f, 0.17f, 0.2f, 1.0f};

    // Nothing the player presses is smaller than this along either side.
    static constexpr float MIN_TOUCH_TARGET = 120.0f;
    // Space kept between widgets and the edges of their area.
    static constexpr float MARGIN = 40.0f;

    static constexpr int TITLE_FONT_SIZE = 110;
    static constexpr int HEADING_FONT_SIZE = 72;
    static constexpr int BUTTON_FONT_SIZE = 60;
    static constexpr int COUNTER_FONT_SIZE = 54;
    static constexpr int NUMBER_FONT_SIZE = 130;
};

}  // namespace Tarvix::App
