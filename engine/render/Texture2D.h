#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace engine::render {

// A picture in memory that a renderer uploads: 8-bit RGBA pixels (or one 8-bit coverage channel, for
// font atlases), rows from the bottom up (as texture coordinates run), with its sampling settings. Pictures for interface images may carry a nine-slice
// border (pixels kept unscaled at each edge). version() grows on every change so a back end uploads again.
class Texture2D {
public:
    enum class Format { RGBA32, Alpha8 };
    enum class Filter { Point, Bilinear };
    enum class Wrap { Repeat, Clamp };
    // Pixels at the left, bottom, right and top edges that a sliced image keeps at their size.
    struct Border {
        float left = 0.0f, bottom = 0.0f, right = 0.0f, top = 0.0f;
        bool IsEmpty() const { return left <= 0.0f && bottom <= 0.0f && right <= 0.0f && top <= 0.0f; }
    };

    // Throws std::invalid_argument for a size below 1 or above MAX_SIZE.
    Texture2D(int width, int height, Format format = Format::RGBA32);
    static constexpr int MAX_SIZE = 8192;

    std::string name;
    Filter filter = Filter::Bilinear;
    Wrap wrap = Wrap::Repeat;
    bool mipmaps = true;
    Border border;

    int width() const { return width_; }
    int height() const { return height_; }
    Format format() const { return format_; }
    int bytesPerPixel() const { return format_ == Format::RGBA32 ? 4 : 1; }
    // An Alpha8 texture keeps only the alpha of what is set and reads back white with that alpha.
    void SetPixel(int x, int y, engine::math::Color c);
    engine::math::Color GetPixel(int x, int y) const;
    void Fill(engine::math::Color c);
    // bytesPerPixel() bytes per pixel, bottom row first.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    std::vector<std::uint8_t>& mutablePixels() { return pixels_; }
    std::uint64_t version() const { return version_; }
    // Call after changing pixels, once per batch of SetPixel calls (SetPixel alone does not).
    void Apply() { ++version_; }

private:
    std::size_t Offset(int x, int y) const;

    int width_;
    int height_;
    Format format_;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t version_ = 1;
};

}  // namespace engine::render
