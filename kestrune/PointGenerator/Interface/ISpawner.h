#pragma once

#include <vector>

#include "engine/math/Vector3.h"

namespace Kestrune::PointGenerator::Interface {

// Produces the candidate points of a generation.
class ISpawner {
public:
    virtual ~ISpawner() = default;
    virtual std::vector<engine::math::Vector3> Spawn(int seed, int numberOfPoints) = 0;
    // Tells the spawner about a point that already exists.
    virtual void AddPoint(const engine::math::Vector3& point) = 0;
};

}  // namespace Kestrune::PointGenerator::Interface
