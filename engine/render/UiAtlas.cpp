#include "engine/render/UiAtlas.h"

#include <algorithm>
#include <cmath>

namespace engine::render {

namespace {

constexpr int ATLAS_SIZE = 512;
// Empty pixels around each picture, so bilinear sampling never reaches a neighbour.
constexpr int GAP = 2;

// Signed distance from a point to a rounded rectangle centred on the origin (negative inside).
float RoundedBoxDistance(float x, float y, float halfW, float halfH, float radius) {
    float qx = std::fabs(x) - (halfW - radius), qy = std::fabs(y) - (halfH - radius);
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

}  // namespace

template <typename Alpha>
void UiAtlas::Add(const char* name, int w, int h, float border, Alpha alpha) {
    if (nextX_ + w + GAP > ATLAS_SIZE) {
        nextX_ = 0;
        nextY_ += rowHeight_ + GAP;
        rowHeight_ = 0;
    }
    int x0 = nextX_ + GAP, y0 = nextY_ + GAP;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            texture_.SetPixel(x0 + x, y0 + y, {1.0f, 1.0f, 1.0f, alpha(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f)});
    const float inv = 1.0f / ATLAS_SIZE;
    Region r;
    r.name = name;
    r.uv = {static_cast<float>(x0) * inv, static_cast<float>(y0) * inv, static_cast<float>(w) * inv, static_cast<float>(h) * inv};
    r.width = static_cast<float>(w);
    r.height = static_cast<float>(h);
    r.border = {border, border, border, border};
    regions_.push_back(r);
    nextX_ += w + GAP;
    rowHeight_ = std::max(rowHeight_, h + GAP);
}

UiAtlas::UiAtlas() : texture_(ATLAS_SIZE, ATLAS_SIZE) {
    texture_.name = "UI Atlas";
    texture_.wrap = Texture2D::Wrap::Clamp;
    texture_.mipmaps = false;
    texture_.Fill(engine::math::Color::clear());
    Add(WHITE, 8, 8, 0.0f, [](float, float) { return 1.0f; });
    for (int radius : {16, 32, 64}) {
        int size = radius * 2 + 4;
        float half = static_cast<float>(size) * 0.5f;
        const char* name = radius == 16 ? ROUNDED_16 : radius == 32 ? ROUNDED_32 : ROUNDED_64;
        Add(name, size, size, static_cast<float>(radius + 2), [=](float x, float y) {
            return Coverage(RoundedBoxDistance(x - half, y - half, half, half, static_cast<float>(radius)));
        });
    }
    Add(CIRCLE, 128, 128, 0.0f, [](float x, float y) {
        float dx = x - 64.0f, dy = y - 64.0f;
        return Coverage(std::sqrt(dx * dx + dy * dy) - 63.0f);
    });
    // A rounded box of radius 24 with a soft edge 28 pixels wide, fading with a smooth curve.
    Add(SHADOW, 128, 128, 60.0f, [](float x, float y) {
        float d = RoundedBoxDistance(x - 64.0f, y - 64.0f, 36.0f, 36.0f, 24.0f);
        float t = std::clamp((d + 4.0f) / 28.0f, 0.0f, 1.0f);
        float s = 1.0f - t * t * (3.0f - 2.0f * t);
        return s * s;
    });
    texture_.Apply();
}

const UiAtlas::Region* UiAtlas::Find(const std::string& name) const {
    for (const Region& r : regions_)
        if (r.name == name) return &r;
    return nullptr;
}

}  // namespace engine::render
