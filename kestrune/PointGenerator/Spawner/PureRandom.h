#pragma once

#include "kestrune/PointGenerator/Spawner/SpawnerBase.h"

namespace Kestrune::PointGenerator::Spawner {

// Independent random positions, each at least Padding from the others.
class PureRandom : public SpawnerBase {
public:
    using SpawnerBase::SpawnerBase;

    // Stops at the first point that cannot be placed (warning); throws std::runtime_error when none could be.
    std::vector<engine::math::Vector3> Spawn(int seed, int numberOfPoints) override;

    // x is drawn before z.
    engine::math::Vector3 GetRandomPosition() const;
    // A position far enough from Points, or zero after maxAttempts further tries failed.
    engine::math::Vector3 GetValidWaypointPosition() const;
};

}  // namespace Kestrune::PointGenerator::Spawner
