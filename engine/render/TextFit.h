#pragma once

#include <string_view>

#include "engine/math/Rect.h"
#include "engine/render/TextLayout.h"

namespace engine::render {

class FontAtlas;

// The size a text is drawn at when the interface's texts are scaled up: `size` × `scale` where it fits its
// rectangle, else the largest size between `size` and that which still fits (found by halving the gap a few
// times), and `size` itself when even that runs over. Leaves `layout` laid out at the size returned.
class TextFit {
public:
    // Overrun allowed before a text counts as outside its rectangle (rounding of the glyph boxes), in canvas units;
    // the screen checks use the same figure, so a text scaled up to fit is never one they flag.
    static constexpr float TOLERANCE = 1.0f;
    static constexpr int STEPS = 5;

    static float Size(TextLayout& layout, std::string_view text, FontAtlas& font, float size, float scale, float lineSpacing,
                      engine::math::Rect rect, TextLayout::Horizontal horizontal, TextLayout::Vertical vertical);
    static bool Fits(const TextLayout& layout, engine::math::Rect rect) {
        return layout.width() <= rect.width + TOLERANCE && layout.height() <= rect.height + TOLERANCE;
    }
};

}  // namespace engine::render
