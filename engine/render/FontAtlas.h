#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Texture2D.h"

struct stbtt_fontinfo;

namespace engine::render {

// One TrueType font as signed-distance glyphs in a single-channel atlas, so text stays sharp at every
// size and under a scale tween. A glyph is made the first time it is asked for; after that asking is a
// look-up. Metrics are in em units (multiply by the font size): y up from the baseline.
class FontAtlas {
public:
    struct Glyph {
        // Advance of the pen.
        float advance = 0.0f;
        // The quad around the glyph relative to the pen on the baseline.
        float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
        // Its place in the atlas (0..1, v up).
        float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f;
        // False for a blank (space) or a glyph that did not fit: nothing to draw.
        bool visible = false;
    };

    static constexpr int ATLAS_SIZE = 1024;
    // Pixels per em the glyphs are made at, and the distance (in those pixels) the field spans each side
    // of an outline.
    static constexpr float BAKE_SIZE = 48.0f;
    static constexpr int SPREAD = 6;

    // Null (after an error line in the log) when the file cannot be read or is no font.
    static std::unique_ptr<FontAtlas> Load(const std::filesystem::path& file);
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // Characters the font lacks show as '?'.
    const Glyph& GetGlyph(std::uint32_t codepoint);
    float Kerning(std::uint32_t left, std::uint32_t right) const;
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }
    // Distance between two baselines.
    float lineHeight() const { return ascent_ - descent_ + lineGap_; }
    const Texture2D& texture() const { return atlas_; }
    const std::filesystem::path& file() const { return file_; }

private:
    FontAtlas();
    bool Bake(std::uint32_t codepoint, Glyph& glyph);

    std::filesystem::path file_;
    std::vector<unsigned char> data_;
    std::unique_ptr<stbtt_fontinfo> info_;
    float scale_ = 1.0f;  // font units to bake pixels
    float emScale_ = 1.0f;  // font units to em
    float ascent_ = 0.8f, descent_ = -0.2f, lineGap_ = 0.0f;
    Texture2D atlas_;
    // Shelf packing: the current row's top and the next free x on it.
    int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
    bool fullReported_ = false;
    std::unordered_map<std::uint32_t, Glyph> glyphs_;
};

}  // namespace engine::render
