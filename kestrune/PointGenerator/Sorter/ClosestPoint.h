#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "kestrune/PointGenerator/Interface/ISorter.h"

namespace Kestrune::PointGenerator::Sorter {

// A nearest-neighbour chain from start to end, thinned until no two legs cross.
class ClosestPoint : public Interface::ISorter {
public:
    // Every point that ValidateSegments removed, over the life of the instance.
    std::vector<engine::math::Vector3> RemovedPoints;

    std::vector<engine::math::Vector3> ReorderPoints(const std::vector<engine::math::Vector3>& points,
                                                     const engine::math::Vector3& startPoint,
                                                     const engine::math::Vector3& endPoint) override;

    // Zero when waypoints is empty; otherwise the first of the closest waypoints, in list order.
    static engine::math::Vector3 FindClosestWaypoint(const engine::math::Vector3& currentWaypoint,
                                                     const std::vector<engine::math::Vector3>& waypoints);
    // Removes the start of every later leg that crosses an earlier one, with a warning each;
    // true when nothing crossed.
    bool ValidateSegments(std::vector<engine::math::Vector3>& points);
};

}  // namespace Kestrune::PointGenerator::Sorter
