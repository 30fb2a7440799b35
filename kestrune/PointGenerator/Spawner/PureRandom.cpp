/*
 * Places points by drawing a position anywhere in the rectangle and redrawing while it is too
 * close to an earlier one. Spawn seeds the generator, then stores each accepted position in
 * Points, against which the next is tested. The zero vector serves as the failure signal between
 * the two steps.
 */
#include "kestrune/PointGenerator/Spawner/PureRandom.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace Kestrune::PointGenerator::Spawner {

using engine::core::Random;
using engine::math::Vector3;

Vector3 PureRandom::GetRandomPosition() const {
    float x = Random::range(MinBound().x, MaxBound().x);
    float z = Random::range(MinBound().z, MaxBound().z);
    return {x, 0.0f, z};
}

Vector3 PureRandom::GetValidWaypointPosition() const {
    Vector3 position = GetRandomPosition();
    int attempts = 0;
    while (!IsSufficientlyFarFromOthers(position)) {
        position = GetRandomPosition();
        ++attempts;
        // With maxAttempts 50 the first draw and 50 redraws are tested; the 51st redraw is made
        // but dropped untested, and still advances the generator.
        if (attempts > maxAttempts) return Vector3::zero();
    }
    return position;
}

std::vector<Vector3> PureRandom::Spawn(int seed, int numberOfPoints) {
    BeginSpawn(seed);
    for (int i = 0; i < numberOfPoints; ++i) {
        Vector3 position = GetValidWaypointPosition();
        // A position that is exactly the origin is indistinguishable from "no position" and is refused too.
        if (position == Vector3::zero()) {
            engine::core::Log::Warning("Could not find a valid position for waypoint {}", i);
            break;
        }
        Points.push_back(position);
    }
    // A numberOfPoints of zero or less skips the loop and ends here too.
    if (Points.empty()) throw std::runtime_error("Could not find any valid position for points.");
    return Points;
}

}  // namespace Kestrune::PointGenerator::Spawner
