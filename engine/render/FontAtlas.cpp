/*
 * Loads a TrueType font and draws its characters into a shared atlas as distance fields the first
 * time each is asked for. Load reads the file and the font-wide metrics; GetGlyph then answers
 * from a map and calls Bake on a miss, which places the bitmap on the current shelf and fills in
 * the glyph's quad. Glyph results stay in the map, so shelf positions only move forward and
 * nothing is evicted.
 */
#include "engine/render/FontAtlas.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include <stb/stb_truetype.h>

#include "engine/core/Log.h"

namespace engine::render {

FontAtlas::FontAtlas() : info_(std::make_unique<stbtt_fontinfo>()), atlas_(ATLAS_SIZE, ATLAS_SIZE, Texture2D::Format::Alpha8) {
    atlas_.mipmaps = false;
    atlas_.wrap = Texture2D::Wrap::Clamp;
}

// Defined here because the header only forward-declares stbtt_fontinfo, and the unique_ptr needs
// the complete type to delete it.
FontAtlas::~FontAtlas() = default;

std::unique_ptr<FontAtlas> FontAtlas::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        engine::core::Log::Error("Font '{}' cannot be read.", file.string());
        return nullptr;
    }
    std::unique_ptr<FontAtlas> font(new FontAtlas());
    font->file_ = file;
    // The font info keeps a pointer into these bytes, so data_ must stay unchanged for as long as
    // the font is used.
    font->data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const unsigned char* bytes = font->data_.data();
    // stb_truetype reads without knowing the length, so a file too short for the 12-byte font
    // header is turned away first.
    int offset = font->data_.size() >= 12 ? stbtt_GetFontOffsetForIndex(bytes, 0) : -1;
    if (offset < 0 || !stbtt_InitFont(font->info_.get(), bytes, offset)) {
        engine::core::Log::Error("Font '{}' is not a TrueType font.", file.string());
        return nullptr;
    }
    // With 2048 units per em, scale_ is 48 / 2048 and emScale_ is 1 / 2048, so an advance of 1024
    // units becomes 0.5 em.
    font->scale_ = stbtt_ScaleForMappingEmToPixels(font->info_.get(), BAKE_SIZE);
    font->emScale_ = font->scale_ / BAKE_SIZE;
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(font->info_.get(), &ascent, &descent, &gap);
    font->ascent_ = static_cast<float>(ascent) * font->emScale_;
    font->descent_ = static_cast<float>(descent) * font->emScale_;
    font->lineGap_ = static_cast<float>(gap) * font->emScale_;
    return font;
}

const FontAtlas::Glyph& FontAtlas::GetGlyph(std::uint32_t codepoint) {
    auto it = glyphs_.find(codepoint);
    if (it != glyphs_.end()) return it->second;
    // Excluding '?' itself stops endless recursion in a font without one; the space and control
    // characters go on to Bake, not to the question mark.
    if (codepoint != '?' && stbtt_FindGlyphIndex(info_.get(), static_cast<int>(codepoint)) == 0 && codepoint > ' ') {
        // Shown as the question mark, and remembered so the look-up is quick next time.
        Glyph fallback = GetGlyph('?');
        return glyphs_.emplace(codepoint, fallback).first->second;
    }
    Glyph glyph;
    Bake(codepoint, glyph);
    // Stored even when Bake returns false, so a blank or a glyph that found no room is not tried
    // again.
    return glyphs_.emplace(codepoint, glyph).first->second;
}

bool FontAtlas::Bake(std::uint32_t codepoint, Glyph& glyph) {
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(info_.get(), static_cast<int>(codepoint), &advance, &bearing);
    // Set before the early returns, so a glyph with no picture still moves the pen.
    glyph.advance = static_cast<float>(advance) * emScale_;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    const float onEdge = 128.0f;
    // The outline lies at 128 and the value falls by 128 / 6 per pixel outwards, reaching 0 six
    // pixels away.
    unsigned char* sdf = stbtt_GetCodepointSDF(info_.get(), scale_, static_cast<int>(codepoint), SPREAD,
                                               static_cast<unsigned char>(onEdge), onEdge / SPREAD, &w, &h, &xoff, &yoff);
    if (sdf == nullptr || w <= 0 || h <= 0) {
        if (sdf != nullptr) stbtt_FreeSDF(sdf, nullptr);
        return false;  // a blank: advance only
    }
    // One spare pixel separates neighbours. At shelfX_ 1000 a glyph 30 wide needs 1031 > 1024, so
    // a new shelf starts below the tallest glyph of this one.
    if (shelfX_ + w + 1 > ATLAS_SIZE) {
        shelfX_ = 1;
        shelfY_ += shelfHeight_ + 1;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h + 1 > ATLAS_SIZE) {
        stbtt_FreeSDF(sdf, nullptr);
        if (!fullReported_) engine::core::Log::Warning("Font atlas of '{}' is full; further characters are not drawn.", file_.string());
        fullReported_ = true;
        return false;
    }
    // The bitmap comes top row first; the atlas keeps rows bottom up.
    std::vector<std::uint8_t>& px = atlas_.mutablePixels();
    for (int row = 0; row < h; ++row) {
        // With shelfY_ at 1, the bitmap's top row lands in atlas row 1022, whose upper edge is v1
        // = 1023 / 1024.
        int y = ATLAS_SIZE - 1 - (shelfY_ + row);
        std::copy_n(sdf + row * w, w, px.begin() + (static_cast<std::ptrdiff_t>(y) * ATLAS_SIZE + shelfX_));
    }
    stbtt_FreeSDF(sdf, nullptr);
    const float inv = 1.0f / static_cast<float>(ATLAS_SIZE);
    glyph.u0 = static_cast<float>(shelfX_) * inv;
    glyph.u1 = static_cast<float>(shelfX_ + w) * inv;
    glyph.v1 = static_cast<float>(ATLAS_SIZE - shelfY_) * inv;
    glyph.v0 = static_cast<float>(ATLAS_SIZE - shelfY_ - h) * inv;
    // Offsets are in bake pixels with y down; turn them into em units with y up.
    glyph.x0 = static_cast<float>(xoff) / BAKE_SIZE;
    glyph.x1 = static_cast<float>(xoff + w) / BAKE_SIZE;
    // stb's yoff is negative above the baseline: yoff -40 and h 52 give y1 = 40 / 48 and y0 = -12
    // / 48.
    glyph.y1 = static_cast<float>(-yoff) / BAKE_SIZE;
    glyph.y0 = static_cast<float>(-yoff - h) / BAKE_SIZE;
    glyph.visible = true;
    shelfX_ += w + 1;
    shelfHeight_ = std::max(shelfHeight_, h);
    atlas_.Apply();
    return true;
}

float FontAtlas::Kerning(std::uint32_t left, std::uint32_t right) const {
    return static_cast<float>(stbtt_GetCodepointKernAdvance(info_.get(), static_cast<int>(left), static_cast<int>(right))) *
           emScale_;
}

}  // namespace engine::render
