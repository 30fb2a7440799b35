/*
 * Turns the stored integers into a usable window size and full-screen flag, and writes them back
 * under the same keys.
 */
#include "engine/platform/WindowSettings.h"

#include <algorithm>

#include "engine/platform/StoredSettings.h"

namespace engine::platform {

WindowSettings WindowSettings::Load(const StoredSettings& settings, int displayWidth, int displayHeight) {
    WindowSettings w;
    w.width = settings.GetInt(WIDTH_KEY, DEFAULT_WIDTH);
    w.height = settings.GetInt(HEIGHT_KEY, DEFAULT_HEIGHT);
    w.fullScreen = settings.GetInt(FULL_SCREEN_KEY, 0) != 0;
    // One bad side discards both, so a stored width is never paired with a default height.
    if (w.width <= 0 || w.height <= 0) {
        w.width = DEFAULT_WIDTH;
        w.height = DEFAULT_HEIGHT;
    }
    w.Fit(displayWidth, displayHeight);
    return w;
}

void WindowSettings::Save(StoredSettings& settings) const {
    settings.SetInt(WIDTH_KEY, width);
    settings.SetInt(HEIGHT_KEY, height);
    settings.SetInt(FULL_SCREEN_KEY, fullScreen ? 1 : 0);
}

void WindowSettings::Fit(int displayWidth, int displayHeight) {
    if (displayWidth > 0 && displayHeight > 0 && (width > displayWidth || height > displayHeight)) {
        // Too big for this display: the largest window of the same shape that fits.
        double k = std::min(static_cast<double>(displayWidth) / width, static_cast<double>(displayHeight) / height);
        // One factor for both sides keeps the shape: 540x960 on a 1000x480 display gives k = 0.5
        // and a 270x480 window.
        width = static_cast<int>(width * k);
        height = static_cast<int>(height * k);
    }
    // Applied last, so the minimum wins over the display bound.
    width = std::max(width, MIN_WIDTH);
    height = std::max(height, MIN_HEIGHT);
}

}  // namespace engine::platform
