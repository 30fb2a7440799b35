#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "kestrune/PointGenerator/Interface/ISpawner.h"
#include "kestrune/PointGenerator/Model/PointGeneratorConfig.h"

namespace Kestrune::PathGenerator::Model {

// The road's points for a seed: the point pipeline over the field between two corners, with the spawner
// the caller names and the longest-path sorter. Creates no scene objects and raises no events; the shared
// generator is left in the state the generation leaves. Both the path generator and the tools call it.
// Throws std::runtime_error when createSpawner gives no spawner.
class PathCoordinates {
public:
    static constexpr int NUM_WAYPOINTS = 14;
    static constexpr int MIN_ACCEPTABLE_WAYPOINTS = 10;
    static constexpr float PADDING = 4.0f;
    static constexpr float SORTER_THRESHOLD = 0.7f;

    // Builds the spawner from the configuration's Padding, MinBounds and MaxBounds.
    using SpawnerFactory = std::function<std::shared_ptr<PointGenerator::Interface::ISpawner>(
        float padding, const engine::math::Vector3& minBounds, const engine::math::Vector3& maxBounds)>;

    struct Result {
        std::vector<engine::math::Vector3> route;
        // With the chosen start and end points.
        PointGenerator::Model::PointGeneratorConfig config;
    };

    static Result Generate(int seed, const engine::math::Vector3& minBounds, const engine::math::Vector3& maxBounds,
                           const SpawnerFactory& createSpawner, int numWaypoints = NUM_WAYPOINTS,
                           float padding = PADDING);

    // A seed is accepted when its route has at least minAcceptableWaypoints points.
    static bool IsValid(const std::vector<engine::math::Vector3>& route,
                        int minAcceptableWaypoints = MIN_ACCEPTABLE_WAYPOINTS);
};

}  // namespace Kestrune::PathGenerator::Model
