/*
 * Holds the rectangle, spacing and point list that the spawners test candidates against;
 * BeginSpawn has to run before a spawner's first random draw, or the seed would not determine the
 * result.
 */
#include "kestrune/PointGenerator/Spawner/SpawnerBase.h"

#include "engine/core/Random.h"

namespace Kestrune::PointGenerator::Spawner {

using engine::math::Vector3;

SpawnerBase::SpawnerBase(float padding_, const Vector3& minBound_, const Vector3& maxBound_)
    : padding(padding_), minBound(minBound_), maxBound(maxBound_) {}

void SpawnerBase::AddPoint(const Vector3& point) { Points.push_back(point); }

bool SpawnerBase::IsWithinBounds(const Vector3& point) const {
    return minBound.x <= point.x && point.x <= maxBound.x && minBound.z <= point.z && point.z <= maxBound.z;
}

bool SpawnerBase::IsCloseToWaypoint(const Vector3& position, const Vector3& point) const {
    // The comparison is strict: with padding 2, points exactly 2 apart are accepted.
    return Vector3::Distance(position, point) < padding;
}

// Scans Points linearly, so each test costs more as the list grows; an empty list accepts
// anything.
bool SpawnerBase::IsSufficientlyFarFromOthers(const Vector3& newPoint) const {
    for (const Vector3& point : Points)
        if (IsCloseToWaypoint(point, newPoint)) return false;
    return true;
}

void SpawnerBase::BeginSpawn(int seed) {
    engine::core::Random::init(seed);
    Points.clear();
}

}  // namespace Kestrune::PointGenerator::Spawner
