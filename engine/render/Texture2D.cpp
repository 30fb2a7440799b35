/*
 * Stores pixels in one tightly packed byte array, converting between float colours and bytes on
 * the way in and out. Writes outside the picture are dropped, while reads outside it are clamped
 * to the nearest edge pixel.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine::render {

namespace {

std::uint8_t ToByte(float v) {
    if (!(v > 0.0f)) return 0;  // NaN reads as 0
    if (v >= 1.0f) return 255;
    // Rounds to nearest: 0.5 gives 127.5, stored as 128.
    return static_cast<std::uint8_t>(std::lround(v * 255.0f));
}

}  // namespace

Texture2D::Texture2D(int width, int height, Format format) : width_(width), height_(height), format_(format) {
    if (width < 1 || height < 1 || width > MAX_SIZE || height > MAX_SIZE)
        throw std::invalid_argument("Texture size must be between 1 and 8192 pixels");
    // A new RGBA32 picture is opaque white, a new Alpha8 one has no coverage.
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                       static_cast<std::size_t>(bytesPerPixel()),
                   format == Format::RGBA32 ? 255 : 0);
}

std::size_t Texture2D::Offset(int x, int y) const {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) *
           static_cast<std::size_t>(bytesPerPixel());
}

void Texture2D::SetPixel(int x, int y, engine::math::Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::size_t i = Offset(x, y);
    if (format_ == Format::Alpha8) {
        pixels_[i] = ToByte(c.a);
        return;
    }
    pixels_[i] = ToByte(c.r);
    pixels_[i + 1] = ToByte(c.g);
    pixels_[i + 2] = ToByte(c.b);
    pixels_[i + 3] = ToByte(c.a);
}

// Clamping relies on the constructor's minimum size of 1; with a width of 0 the upper bound would
// fall below the lower.
engine::math::Color Texture2D::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    std::size_t i = Offset(x, y);
    if (format_ == Format::Alpha8) return {1.0f, 1.0f, 1.0f, pixels_[i] / 255.0f};
    return {pixels_[i] / 255.0f, pixels_[i + 1] / 255.0f, pixels_[i + 2] / 255.0f, pixels_[i + 3] / 255.0f};
}

void Texture2D::Fill(engine::math::Color c) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) SetPixel(x, y, c);
    // One version step for the whole fill, since SetPixel leaves the version alone.
    Apply();
}

}  // namespace engine::render
