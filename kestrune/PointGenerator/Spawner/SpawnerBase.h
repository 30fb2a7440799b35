#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "kestrune/PointGenerator/Interface/ISpawner.h"

namespace Kestrune::PointGenerator::Spawner {

// Shared state and tests of the spawners: the rectangle of the x-z plane to fill (both ends included)
// and the spacing of the random spawners.
class SpawnerBase : public Interface::ISpawner {
public:
    SpawnerBase(float padding, const engine::math::Vector3& minBound, const engine::math::Vector3& maxBound);

    // The points spawned so far.
    std::vector<engine::math::Vector3> Points;
    // Attempts per point of the random spawners.
    int maxAttempts = 50;

    float Padding() const { return padding; }
    const engine::math::Vector3& MinBound() const { return minBound; }
    const engine::math::Vector3& MaxBound() const { return maxBound; }

    void AddPoint(const engine::math::Vector3& point) override;

    // Inside the rectangle in x and z, ends included; y is ignored.
    bool IsWithinBounds(const engine::math::Vector3& point) const;
    // Closer than Padding, in 3D.
    bool IsCloseToWaypoint(const engine::math::Vector3& position, const engine::math::Vector3& point) const;
    bool IsSufficientlyFarFromOthers(const engine::math::Vector3& newPoint) const;

protected:
    // Every Spawn starts here: seeds the shared generator and forgets earlier points, those given
    // through AddPoint included.
    void BeginSpawn(int seed);

private:
    float padding;
    engine::math::Vector3 minBound;
    engine::math::Vector3 maxBound;
};

}  // namespace Kestrune::PointGenerator::Spawner
