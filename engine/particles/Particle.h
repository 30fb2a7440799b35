#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine::particles {

// One live particle, in world space; a renderer draws it as a billboard.
struct Particle {
    engine::math::Vector3 position;
    engine::math::Vector3 velocity;
    engine::math::Color color = engine::math::Color::white();
    float size = 0.1f;
    float lifetime = 1.0f;
    float remaining = 1.0f;
    bool insideTrigger = false;
};

}  // namespace engine::particles
