#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine::render {

// The scene's sun: a directional light shining along its object's forward direction. The first active
// one on the render list lights the scene; without one a soft default light from above is used.
class Light : public engine::core::Component {
public:
    engine::math::Color color = engine::math::Color::white();
    float intensity = 1.0f;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine::render
