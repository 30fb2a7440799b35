#pragma once

#include <map>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine::render {

// A shader name with its settings: colour, main texture and its tiling, and named float properties.
class Material {
public:
    explicit Material(std::string shader = "Standard") : shader_(std::move(shader)) {}

    const std::string& shader() const { return shader_; }
    std::string name;
    engine::math::Color color = engine::math::Color::white();
    std::string mainTexture;  // asset name; empty for none
    engine::math::Vector2 mainTextureScale{1.0f, 1.0f};
    engine::math::Vector2 mainTextureOffset{0.0f, 0.0f};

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
