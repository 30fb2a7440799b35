#pragma once

#include "kestrune/PointGenerator/Spawner/SpawnerBase.h"

namespace Kestrune::PointGenerator::Spawner {

// Dart throwing around active points: every new point lies between Padding and twice Padding from an
// active point and at least Padding from all others. The default spawner of a generation.
class PoissonDiskSampling : public SpawnerBase {
public:
    using SpawnerBase::SpawnerBase;

    // Returns fewer points than asked when every active point is exhausted; always at least the first point.
    std::vector<engine::math::Vector3> Spawn(int seed, int numberOfPoints) override;

    // Radius drawn in [minDistance, 2 minDistance], then the angle in [0, 2 pi].
    engine::math::Vector3 GenerateRandomPointAround(const engine::math::Vector3& center, float minDistance) const;
};

}  // namespace Kestrune::PointGenerator::Spawner
