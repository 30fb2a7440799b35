#include "engine/render/TextFit.h"

namespace engine::render {

float TextFit::Size(TextLayout& layout, std::string_view text, FontAtlas& font, float size, float scale, float lineSpacing,
                    engine::math::Rect rect, TextLayout::Horizontal horizontal, TextLayout::Vertical vertical) {
    auto lay = [&](float s) {
        layout.Layout(text, font, s, lineSpacing, rect, horizontal, vertical);
        return Fits(layout, rect);
    };
    if (!(scale > 1.0f)) {
        lay(size);
        return size;
    }
    const float scaled = size * scale;
    if (lay(scaled)) return scaled;
    // A text already over its rectangle as laid out keeps its size: scaling never makes it worse.
    if (!lay(size)) return size;
    float fits = size, over = scaled;
    for (int i = 0; i < STEPS; ++i) {
        const float middle = 0.5f * (fits + over);
        if (lay(middle)) fits = middle;
        else over = middle;
    }
    lay(fits);
    return fits;
}

}  // namespace engine::render
