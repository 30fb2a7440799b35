#pragma once

#include <functional>

#include "kestrune/PointGenerator/Spawner/SpawnerBase.h"

namespace Kestrune::PointGenerator::Spawner {

// A regular grid of cell size Padding from the lower corner, shuffled, of which the first
// numberOfPoints are kept.
class GridSpawner : public SpawnerBase {
public:
    // Throws std::invalid_argument unless padding is positive and finite.
    GridSpawner(float padding, const engine::math::Vector3& minBound, const engine::math::Vector3& maxBound);

    // Recomputed by every GenerateGridPoints.
    int numberOfCellX = 0;
    int numberOfCellZ = 0;

    // Scene hook for the sphere marker placed at every grid point; unset places nothing.
    std::function<void(const engine::math::Vector3& position)> createSphereMarker;

    std::vector<engine::math::Vector3> Spawn(int seed, int numberOfPoints) override;

    // Column by column from the lower corner. Throws std::invalid_argument when the rectangle holds more
    // than MAX_GRID_POINTS cells of this size.
    std::vector<engine::math::Vector3> GenerateGridPoints();

    static constexpr long long MAX_GRID_POINTS = 1 << 20;
};

}  // namespace Kestrune::PointGenerator::Spawner
