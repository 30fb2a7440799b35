#pragma once

#include "engine/math/Vector3.h"

namespace Tarvix::App {

// The corners of the spawn rectangle of the game scene, for the tools that generate roads without a scene.
class DefaultRoadBounds {
public:
    static engine::math::Vector3 Min();
    static engine::math::Vector3 Max();
};

}  // namespace Tarvix::App
