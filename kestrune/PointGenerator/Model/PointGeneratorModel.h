#pragma once

#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "kestrune/PointGenerator/Interface/ISorter.h"
#include "kestrune/PointGenerator/Interface/ISpawner.h"
#include "kestrune/PointGenerator/Model/PointGeneratorConfig.h"

namespace Kestrune::PointGenerator::Model {

// One seeded generation: the configuration's fixed points, the spawner's points, a start and end chosen
// among them when unset, then the sorter's route. The configuration is shared with the caller, who reads
// the chosen start and end points from it afterwards.
class PointGeneratorModel {
public:
    PointGeneratorModel(std::shared_ptr<Interface::ISpawner> spawner, std::shared_ptr<Interface::ISorter> sorter,
                        std::shared_ptr<PointGeneratorConfig> config);

    // Seeds the shared generator with seed. Without a sorter the points come back in spawn order.
    // Throws std::runtime_error when the configuration or the spawner is missing (configuration first).
    std::vector<engine::math::Vector3> GeneratePath(int seed, int numberOfPoints);

    // The configuration's start point if set, then its end point if set.
    std::vector<engine::math::Vector3> GetPointsFromConfig() const;
    // Fills an unset start point, then an unset end point, with a random element of the points.
    void ValidateStartEndPoint();

    static bool IsInitialized(const engine::math::Vector3& point);
    // Zero for an empty list, otherwise one integer draw in [0, count).
    static engine::math::Vector3 GetRandomPoint(const std::vector<engine::math::Vector3>& points);

    // The points of the last generation, before sorting; the next generation clears and refills them.
    const std::vector<engine::math::Vector3>& Points() const { return points; }
    const std::shared_ptr<PointGeneratorConfig>& Config() const { return config; }

private:
    std::shared_ptr<Interface::ISpawner> spawner;
    std::shared_ptr<Interface::ISorter> sorter;
    std::vector<engine::math::Vector3> points;
    std::shared_ptr<PointGeneratorConfig> config;
};

}  // namespace Kestrune::PointGenerator::Model
