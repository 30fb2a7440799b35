#pragma once

#include "engine/math/Vector3.h"

namespace Kestrune::PointGenerator::Model {

// What a generation fills: the rectangle (x and z of the two corners) and, optionally, the first and
// last point. An unset (zero) start or end point is chosen by the generation and written back here.
struct PointGeneratorConfig {
    // Spacing handed to the spawner: least distance between random points, cell size of the generic grid.
    float Padding = 0.0f;
    engine::math::Vector3 MinBounds;
    engine::math::Vector3 MaxBounds;
    engine::math::Vector3 StartPoint;
    engine::math::Vector3 EndPoint;
};

}  // namespace Kestrune::PointGenerator::Model
