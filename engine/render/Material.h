#pragma once

#include <map>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine::render {

// A shader name with its settings: colour, main texture and its tiling, and named float properties.
// Renderers draw lower render queues first; from TRANSPARENT_QUEUE up (or with a colour alpha below 1)
// a material blends over what is behind it. Float properties the lit shader reads: "_ShieldTransparency"
// (a glow around the object, 0 none, 1 full), "_Glossiness" (a soft highlight), "_TwoSided" (1: back faces
// are drawn too, for flat pieces seen from either side).
class Material {
public:
    static constexpr int GEOMETRY_QUEUE = 2000;
    static constexpr int TRANSPARENT_QUEUE = 3000;

    explicit Material(std::string shader = "Standard") : shader_(std::move(shader)) {}

    const std::string& shader() const { return shader_; }
    std::string name;
    engine::math::Color color = engine::math::Color::white();
    std::string mainTexture;  // asset name; empty for none
    engine::math::Vector2 mainTextureScale{1.0f, 1.0f};
    engine::math::Vector2 mainTextureOffset{0.0f, 0.0f};
    int renderQueue = GEOMETRY_QUEUE;
    bool transparent() const { return renderQueue >= TRANSPARENT_QUEUE || color.a < 1.0f; }

    void SetFloat(const std::string& property, float value) { floats_[property] = value; }
    float GetFloat(const std::string& property) const {
        auto it = floats_.find(property);
        return it == floats_.end() ? 0.0f : it->second;
    }
    bool HasProperty(const std::string& property) const { return floats_.count(property) != 0; }

private:
    std::string shader_;
    std::map<std::string, float> floats_;
};

}  // namespace engine::render
