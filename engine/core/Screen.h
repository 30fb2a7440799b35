#pragma once

#include "engine/math/Rect.h"

namespace engine::core {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

// Facts of the device's screen, in pixels. Set by the window (or by tests); read by the interface
// layout and the cameras.
struct Screen {
    int width = 1080;
    int height = 1920;
    float dpi = 160.0f;
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    // The part of the screen not covered by notches or rounded corners; whole screen unless set.
    engine::math::Rect safeArea{0.0f, 0.0f, 1080.0f, 1920.0f};

    void SetResolution(int w, int h) {
        width = w;
        height = h;
        safeArea = {0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h)};
    }
};

}  // namespace engine::core
