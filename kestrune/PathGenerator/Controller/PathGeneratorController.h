#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "kestrune/PathGenerator/Model/PathCoordinates.h"
#include "kestrune/PointGenerator/Model/PointGeneratorConfig.h"

namespace Kestrune::PathGenerator::Controller {

// Turns a stage seed into the road: runs the point pipeline over the field between the two bound
// markers, places waypoint objects and the start and end markers, hands the waypoints to the path
// component on its own object as one smooth curve and announces the new road.
class PathGeneratorController : public engine::core::Component {
public:
    using GameObjectRef = engine::core::Ref<engine::core::GameObject>;

    engine::core::Event<> OnPathChanged;
    int NumWaypoints = 14;
    int minAcceptableWaypoints = 10;
    float Padding = 4.0f;
    GameObjectRef PathFolder;
    GameObjectRef StartPoint;
    GameObjectRef EndPoint;
    GameObjectRef Maxbound;
    GameObjectRef Minbound;
    bool closedLoop = false;
    std::vector<GameObjectRef> PathPoints;
    // Builds the game's grid spawner from the configuration's padding and bounds; set by the scene.
    Model::PathCoordinates::SpawnerFactory spawnerFactory;

    void GenerateRandomPathWithSeed(int seed);
    // Runs the same generation as the road, creates nothing, raises nothing.
    bool IsPathValid(int seed) const;
    std::vector<engine::math::Vector3> GeneratePathCoordinates(int seed,
                                                               PointGenerator::Model::PointGeneratorConfig& config) const;
    std::vector<GameObjectRef> BuildPathObjects(const std::vector<engine::math::Vector3>& pathPoints);
    void ResetPath();
    void GeneratePath(const std::vector<GameObjectRef>& waypoints);

    void RemapReferences(const engine::core::ReferenceMap& map) override;
};

}  // namespace Kestrune::PathGenerator::Controller
