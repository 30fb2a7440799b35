#include "app/scenes/LookTextures.h"

#include <cmath>
#include <cstdint>

#include "app/scenes/LookPalette.h"
#include "engine/render/TextureLibrary.h"

namespace Tarvix::App {

using engine::math::Color;
using engine::render::Texture2D;

namespace {

float Hash(int x, int y, std::uint32_t salt) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u + salt * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFFu) / 65535.0f;
}

// Smooth value noise on a grid of `cells` cells that wraps at the edges, so the picture tiles.
float TilingNoise(float u, float v, int cellsX, int cellsY, std::uint32_t salt) {
    float x = u * static_cast<float>(cellsX), y = v * static_cast<float>(cellsY);
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    auto at = [&](int i, int j) { return Hash(((i % cellsX) + cellsX) % cellsX, ((j % cellsY) + cellsY) % cellsY, salt); };
    float sx = fx * fx * (3.0f - 2.0f * fx), sy = fy * fy * (3.0f - 2.0f * fy);
    float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return a + (b - a) * sy;
}

Color Shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

}  // namespace

std::shared_ptr<Texture2D> LookTextures::Ground() {
    const int size = 256;
    auto t = std::make_shared<Texture2D>(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float u = (static_cast<float>(x) + 0.5f) / size, v = (static_cast<float>(y) + 0.5f) / size;
            float broad = TilingNoise(u, v, 4, 4, 1) * 0.6f + TilingNoise(u, v, 9, 9, 2) * 0.4f;
            float grain = Hash(x, y, 3);
            float k = 0.955f + broad * 0.06f + (grain - 0.5f) * 0.025f;
            Color c = Shade(LookPalette::SAND, k);
            // Ripples of wind-blown sand: faint bands that bend with the broad noise.
            float ripple = std::sin((v * 6.0f + broad * 0.9f) * 6.2831853f);
            c = Shade(c, 1.0f + ripple * 0.012f);
            t->SetPixel(x, y, c);
        }
    // A few small pebbles, placed by hash on a coarse grid so they never cross the tile's edge.
    for (int cell = 0; cell < 36; ++cell) {
        int cx = cell % 6, cy = cell / 6;
        if (Hash(cx, cy, 11) > 0.45f) continue;
        float px = (static_cast<float>(cx) + 0.2f + Hash(cx, cy, 12) * 0.6f) * size / 6.0f;
        float py = (static_cast<float>(cy) + 0.2f + Hash(cx, cy, 13) * 0.6f) * size / 6.0f;
        float r = 1.5f + Hash(cx, cy, 14) * 2.0f;
        Color stone = Color::Lerp(LookPalette::SAND_DARK, LookPalette::ROCK_LIGHT, Hash(cx, cy, 15));
        for (int y = static_cast<int>(py - r - 2); y <= static_cast<int>(py + r + 2); ++y)
            for (int x = static_cast<int>(px - r - 2); x <= static_cast<int>(px + r + 2); ++x) {
                float d = std::sqrt((x + 0.5f - px) * (x + 0.5f - px) + (y + 0.5f - py) * (y + 0.5f - py));
                float a = std::fmin(std::fmax(r + 0.5f - d, 0.0f), 1.0f);
                if (a > 0.0f) t->SetPixel(x, y, Color::Lerp(t->GetPixel(x, y), stone, a * 0.8f));
            }
    }
    t->Apply();
    return t;
}

std::shared_ptr<Texture2D> LookTextures::Road() {
    // u runs across the road (0 and 1 are its edges), v along it; one repeat is half as long as the
    // road is wide, so 128 x 64 keeps the texels square.
    const int w = 128, h = 64;
    auto t = std::make_shared<Texture2D>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float u = (static_cast<float>(x) + 0.5f) / w, v = (static_cast<float>(y) + 0.5f) / h;
            float n = TilingNoise(u, v, 8, 4, 21) * 0.5f + TilingNoise(u, v, 16, 8, 22) * 0.5f;
            Color c = Shade(LookPalette::ROAD, 0.95f + n * 0.1f + (Hash(x, y, 23) - 0.5f) * 0.03f);
            float edge = std::fmin(u, 1.0f - u);
            if (edge < 0.035f) c = Shade(LookPalette::ROAD, 0.78f);
            else if (edge > 0.07f && edge < 0.115f) c = LookPalette::ROAD_LINE;
            t->SetPixel(x, y, c);
        }
    t->Apply();
    return t;
}

void LookTextures::Register(engine::render::TextureLibrary& library) {
    library.Add(GROUND, Ground());
    library.Add(ROAD, Road());
}

}  // namespace Tarvix::App
