#pragma once

#include <filesystem>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace Tarvix::App {

// The interface's one visual style, from its data asset (ui/style.json in the assets folder): the palette with
// the accent colour of the main action, the font sizes, the corner radii of panels, buttons and chips (16, 32 or
// 64 canvas units, the rounded pictures the interface atlas has), the spacing with the least size of anything
// pressed, the drop shadow, the durations of the pop tweens and the length of a rewarded video in the window.
// Every problem is collected and thrown together as a ContentError naming the file, the field and what is wrong.
class StyleAsset {
public:
    static constexpr const char* ASSET_FILE = "ui/style.json";
    using Color = engine::math::Color;
    // The radii the interface atlas has rounded pictures for.
    static constexpr int RADII[] = {16, 32, 64};
    // Nothing pressed may be smaller than this, whatever the asset says.
    static constexpr float LEAST_TOUCH_TARGET = 120.0f;

    struct Palette {
        Color accent{}, accentDark{}, secondary, secondaryDark, video, danger;
        Color backdrop, bar, panel, panelInset, panelHeader, cover, muted;
        Color gold, energy, rays, star, starUnlit;
        Color textLight, textDark, textSoft, shadow;
        // Tint of a card face by the level of what it shows, from not owned yet upwards.
        std::vector<Color> cardLevels;
    };
    struct FontSizes {
        int title = 0, heading = 0, button = 0, body = 0, caption = 0, counter = 0, number = 0;
    };
    struct Radii {
        int panel = 16, button = 16, chip = 16;
    };
    struct Spacing {
        float margin = 0.0f, gap = 0.0f, minTouchTarget = LEAST_TOUCH_TARGET;
    };
    struct Shadow {
        engine::math::Vector2 offset{};
        float spread = 0.0f;
    };
    struct Tweens {
        float popSeconds = 0.0f, popScale = 1.0f, pulseSeconds = 1.0f, pulseScale = 1.0f;
    };

    Palette palette;
    FontSizes fontSizes;
    Radii radii;
    Spacing spacing;
    Shadow shadow;
    Tweens tweens;
    float videoSeconds = 5.0f;

    static StyleAsset Load(const std::filesystem::path& file);
    // The shipped asset of the assets folder.
    static StyleAsset LoadDefault();

};

}  // namespace Tarvix::App
