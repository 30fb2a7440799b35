#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/render/FontAtlas.h"

namespace engine::render {

// Places the glyphs of a text in a rectangle: lines broken at '\n' and, where a line is wider than the
// rectangle, at the last space that fits (a single word wider than the rectangle runs over); each line
// aligned left, centred or right, the block aligned to the top, middle or bottom (it may overflow the
// rectangle). Units are the rectangle's; y up. The buffers are kept between calls.
class TextLayout {
public:
    struct Quad {
        float x0, y0, x1, y1;
        float u0, v0, u1, v1;
    };
    enum class Horizontal { Left, Center, Right };
    enum class Vertical { Top, Middle, Bottom };

    // Lays out `text` (UTF-8) at `fontSize` units per em; replaces quads().
    void Layout(std::string_view text, FontAtlas& font, float fontSize, float lineSpacing, engine::math::Rect rect,
                Horizontal horizontal, Vertical vertical);

    const std::vector<Quad>& quads() const { return quads_; }
    int lineCount() const { return static_cast<int>(lines_.size()); }
    // Width of the widest line and height of the block, in rectangle units.
    float width() const { return width_; }
    float height() const { return height_; }

    // Decodes one character at `pos` and moves past it; malformed bytes read as U+FFFD.
    static std::uint32_t NextCodepoint(std::string_view text, std::size_t& pos);

private:
    struct Line {
        std::size_t begin, end;
        float width;
    };
    float Advance(FontAtlas& font, std::uint32_t codepoint, std::uint32_t previous, float size);

    std::vector<Line> lines_;
    std::vector<Quad> quads_;
    float width_ = 0.0f, height_ = 0.0f;
};

}  // namespace engine::render
