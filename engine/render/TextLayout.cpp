/*
 * Turns UTF-8 text into positioned glyph quads in two passes. The first walks the codepoints,
 * adding up advances and kerning to choose line breaks, and stores each line as a byte range with
 * its width. Once trailing spaces are taken off and the block's height is known, the second pass
 * decodes each range again and emits quads from the aligned start of its line. Both passes must
 * apply the same advance and kerning, or alignment would drift from what is drawn.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>

namespace engine::render {

// Needs pos < s.size(). The lead byte is consumed even when malformed, so a caller's loop moves
// forward on any input.
std::uint32_t TextLayout::NextCodepoint(std::string_view s, std::size_t& pos) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char c = byte(pos++);
    if (c < 0x80) return c;
    int extra = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0) return 0xFFFD;
    // Keeps the payload bits of the lead byte. For C3 A9, extra is 1 and the mask 0x1F, giving 3;
    // the next byte adds 0x29, so the result is 0xE9.
    std::uint32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The offending byte is not consumed, so it is decoded afresh as the start of the next
        // character.
        if (pos >= s.size() || (byte(pos) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (byte(pos++) & 0x3F);
    }
    return cp;
}

float TextLayout::Advance(FontAtlas& font, std::uint32_t cp, std::uint32_t previous, float size) {
    // A previous of 0 marks the start of a line, where there is nothing to kern against.
    float kern = previous != 0 ? font.Kerning(previous, cp) : 0.0f;
    return (font.GetGlyph(cp).advance + kern) * size;
}

void TextLayout::Layout(std::string_view text, FontAtlas& font, float size, float lineSpacing, engine::math::Rect rect,
                        Horizontal horizontal, Vertical vertical) {
    lines_.clear();
    quads_.clear();
    width_ = height_ = 0.0f;
    const float maxWidth = rect.width;

    // Line breaks: at '\n', and at the last space before the line grows wider than the rectangle.
    std::size_t lineBegin = 0, pos = 0, lastSpace = std::string_view::npos;
    float lineWidth = 0.0f, widthAtSpace = 0.0f;
    std::uint32_t previous = 0;
    while (pos < text.size()) {
        std::size_t at = pos;
        std::uint32_t cp = NextCodepoint(text, pos);
        if (cp == '\n') {
            lines_.push_back({lineBegin, at, lineWidth});
            lineBegin = pos;
            lineWidth = 0.0f;
            lastSpace = std::string_view::npos;
            previous = 0;
            continue;
        }
        float advance = Advance(font, cp, previous, size);
        if (cp == ' ') {
            // The width is taken before the space is added, so a line broken here does not count
            // it. A space never causes a break itself.
            lastSpace = at;
            widthAtSpace = lineWidth;
        } else if (lineWidth + advance > maxWidth && lastSpace != std::string_view::npos && maxWidth > 0.0f) {
            lines_.push_back({lineBegin, lastSpace, widthAtSpace});
            lineBegin = lastSpace + 1;
            lastSpace = std::string_view::npos;
            // Measure again what moved to the new line.
            lineWidth = 0.0f;
            previous = 0;
            // The old running width cannot simply be reduced: the first moved glyph loses its
            // kerning against the dropped space.
            for (std::size_t p = lineBegin; p < at;) {
                std::uint32_t c = NextCodepoint(text, p);
                lineWidth += Advance(font, c, previous, size);
                previous = c;
            }
            advance = Advance(font, cp, previous, size);
        }
        lineWidth += advance;
        previous = cp;
    }
    // Runs for empty text too, so there is at least one line and lines_.size() - 1 below cannot
    // wrap round.
    lines_.push_back({lineBegin, text.size(), lineWidth});

    // Trailing spaces do not count towards a line's width when aligning it.
    for (Line& line : lines_) {
        std::size_t end = line.end;
        while (end > line.begin && text[end - 1] == ' ') {
            line.width -= Advance(font, ' ', 0, size);
            --end;
        }
        width_ = std::max(width_, line.width);
    }

    const float lineHeight = font.lineHeight() * size * lineSpacing;
    const float glyphHeight = (font.ascent() - font.descent()) * size;
    // Line spacing counts between baselines only: three lines take two line heights plus one glyph
    // height.
    height_ = lineHeight * static_cast<float>(lines_.size() - 1) + glyphHeight;
    float top = rect.yMax();
    if (vertical == Vertical::Middle) top = rect.center().y + height_ * 0.5f;
    else if (vertical == Vertical::Bottom) top = rect.yMin() + height_;
    float baseline = top - font.ascent() * size;

    for (const Line& line : lines_) {
        float x = rect.xMin();
        if (horizontal == Horizontal::Center) x = rect.center().x - line.width * 0.5f;
        else if (horizontal == Horizontal::Right) x = rect.xMax() - line.width;
        previous = 0;
        for (std::size_t p = line.begin; p < line.end;) {
            std::uint32_t cp = NextCodepoint(text, p);
            if (previous != 0) x += font.Kerning(previous, cp) * size;
            const FontAtlas::Glyph& g = font.GetGlyph(cp);
            if (g.visible)
                quads_.push_back({x + g.x0 * size, baseline + g.y0 * size, x + g.x1 * size, baseline + g.y1 * size, g.u0,
                                  g.v0, g.u1, g.v1});
            x += g.advance * size;
            previous = cp;
        }
        baseline -= lineHeight;
    }
}

}  // namespace engine::render
