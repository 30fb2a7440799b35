#pragma once

namespace engine::platform {

class StoredSettings;

// The window's size and full-screen state, kept in the stored settings between runs. Stored values are
// outside input: a size below the least usable one or above the display is brought into range, and a
// missing or broken one gives the default portrait window.
struct WindowSettings {
    static constexpr const char* WIDTH_KEY = "windowWidth";
    static constexpr const char* HEIGHT_KEY = "windowHeight";
    static constexpr const char* FULL_SCREEN_KEY = "windowFullScreen";
    static constexpr int DEFAULT_WIDTH = 540;
    static constexpr int DEFAULT_HEIGHT = 960;
    static constexpr int MIN_WIDTH = 180;
    static constexpr int MIN_HEIGHT = 320;

    int width = DEFAULT_WIDTH;
    int height = DEFAULT_HEIGHT;
    bool fullScreen = false;

    // The stored values, fitted to a display of that usable size (0: unknown, no upper bound).
    static WindowSettings Load(const StoredSettings& settings, int displayWidth = 0, int displayHeight = 0);
    void Save(StoredSettings& settings) const;
    // Brings the size into [minimum, display]; the default portrait size shrinks to fit a small display.
    void Fit(int displayWidth, int displayHeight);
};

}  // namespace engine::platform
