#pragma once

#include <vector>

#include "engine/math/Vector3.h"

namespace Kestrune::PointGenerator::Interface {

// Orders the candidate points into a route from startPoint to endPoint.
class ISorter {
public:
    virtual ~ISorter() = default;
    virtual std::vector<engine::math::Vector3> ReorderPoints(const std::vector<engine::math::Vector3>& points,
                                                             const engine::math::Vector3& startPoint,
                                                             const engine::math::Vector3& endPoint) = 0;
};

}  // namespace Kestrune::PointGenerator::Interface
