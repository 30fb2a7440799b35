#pragma once

#include <string>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine::ui {

// A picture for an image widget: the name the renderer looks the texture up by, the texture's size in
// pixels, and the part of the texture the sprite covers. An empty name means no picture.
struct Sprite {
    std::string name;
    int textureWidth = 0;
    int textureHeight = 0;
    // Pixels of the texture the sprite shows; a zero-sized rect means the whole texture.
    engine::math::Rect rect;

    Sprite() = default;
    Sprite(std::string name_, int width, int height) : name(std::move(name_)), textureWidth(width), textureHeight(height) {}

    bool IsValid() const { return !name.empty(); }
    // Size in pixels of the shown part.
    engine::math::Vector2 size() const {
        if (rect.width > 0.0f && rect.height > 0.0f) return rect.size();
        return {static_cast<float>(textureWidth), static_cast<float>(textureHeight)};
    }
    bool operator==(const Sprite& o) const = default;
};

}  // namespace engine::ui
