#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "kestrune/PointGenerator/Spawner/SpawnerBase.h"

namespace Tarvix::PointGenerator::Spawner {

// The road's points: a grid centred across the field and spanning its full depth, whose columns are never
// farther apart than maxStepMultiplier times the row spacing; shuffled, the first numberOfPoints kept.
// Ignores Padding. With the defaults: 3 columns and 6 rows.
class GridSpawner : public Kestrune::PointGenerator::Spawner::SpawnerBase {
public:
    enum class MarkerShape { Sphere, Cube };

    GridSpawner(float padding, const engine::math::Vector3& minBound, const engine::math::Vector3& maxBound);
    // The spawner of the game's road, with its default cells and step multiplier.
    static std::shared_ptr<Kestrune::PointGenerator::Interface::ISpawner> Create(float padding,
                                                                                 const engine::math::Vector3& minBound,
                                                                                 const engine::math::Vector3& maxBound);

    bool isDebugging = false;
    float maxStepMultiplier = 0.7f;
    int numberOfCellX = 2;
    int numberOfCellZ = 5;

    // Scene hook for the debug markers; unset places nothing.
    std::function<void(const engine::math::Vector3& center, MarkerShape shape)> createDebugMarker;

    std::vector<engine::math::Vector3> Spawn(int seed, int numberOfPoints) override;
    // Column by column, each from the lowest z upward.
    std::vector<engine::math::Vector3> GenerateGridPoints();

    void SetCellCount(int numberOfCellX, int numberOfCellZ);
    void SetMaxStepMultiplier(float maxStepMultiplier);

    void Log(std::string_view message) const;
    void Log(float value) const;
    // A cube in the middle column, a sphere elsewhere; only when debugging.
    void SpawnDebugSphere(const engine::math::Vector3& center, float middleOfScreen) const;
};

}  // namespace Tarvix::PointGenerator::Spawner
