/*
 * Fills the rectangle with spaced points by growing outward from one random start. Points holds
 * the result and the active list holds those that may still get neighbours; each pass of the main
 * loop either adds a point to both or retires an active one, so it ends even when the rectangle
 * fills up early. The draws come from the shared generator, so changing their order or number
 * changes the layout a seed gives.
 */
#include "kestrune/PointGenerator/Spawner/PoissonDiskSampling.h"

#include <cmath>

#include "engine/core/Random.h"

namespace Kestrune::PointGenerator::Spawner {

using engine::core::Random;
using engine::math::Vector3;

namespace {

constexpr float TWO_PI = 6.2831855f;

// The single-precision rounding of the exact cosine and sine.
float Cos(float a) { return static_cast<float>(std::cos(static_cast<double>(a))); }
float Sin(float a) { return static_cast<float>(std::sin(static_cast<double>(a))); }

}  // namespace

Vector3 PoissonDiskSampling::GenerateRandomPointAround(const Vector3& center, float minDistance) const {
    // With minDistance 2 the radius falls between 2 and 4; at radius 3 and angle 0 the point lies
    // 3 units along x from the center.
    float radius = Random::range(minDistance, 2.0f * minDistance);
    float angle = Random::range(0.0f, TWO_PI);
    return {center.x + radius * Cos(angle), 0.0f, center.z + radius * Sin(angle)};
}

std::vector<Vector3> PoissonDiskSampling::Spawn(int seed, int numberOfPoints) {
    BeginSpawn(seed);
    std::vector<Vector3> active;
    float x = Random::range(MinBound().x, MaxBound().x);
    float z = Random::range(MinBound().z, MaxBound().z);
    Points.push_back({x, 0.0f, z});
    active.push_back(Points.back());
    // Points.size() is cast to int so that a negative numberOfPoints compares as negative and ends
    // the loop at once with the first point alone.
    while (!active.empty() && static_cast<int>(Points.size()) < numberOfPoints) {
        auto index = static_cast<std::size_t>(Random::range(0, static_cast<int>(active.size())));
        Vector3 center = active[index];
        bool placed = false;
        for (int attempt = 0; attempt < maxAttempts && !placed; ++attempt) {
            Vector3 candidate = GenerateRandomPointAround(center, Padding());
            // The center is itself in Points, so a candidate that rounding brought closer than
            // Padding is refused as well. A candidate outside the rectangle uses up an attempt.
            if (IsWithinBounds(candidate) && IsSufficientlyFarFromOthers(candidate)) {
                Points.push_back(candidate);
                active.push_back(candidate);
                placed = true;
            }
        }
        // erase keeps the order of the remaining active points, on which the meaning of later
        // random indices depends.
        if (!placed) active.erase(active.begin() + static_cast<std::ptrdiff_t>(index));
    }
    return Points;
}

}  // namespace Kestrune::PointGenerator::Spawner
