/*
 * Generates a route from a seed and turns it into scene objects and a curve.
 * GenerateRandomPathWithSeed drives the whole sequence: compute the points, move the markers,
 * destroy the old waypoints, create new ones, then build the curve from their positions.
 * IsPathValid runs just the computing step, so a seed can be tried without touching the scene.
 * Both bound markers and the spawner factory must be set before either is called.
 */
#include "kestrune/PathGenerator/Controller/PathGeneratorController.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/path/BezierPath.h"
#include "engine/path/PathCreator.h"

namespace Kestrune::PathGenerator::Controller {

using engine::core::Log;
using engine::math::Quaternion;
using engine::math::Vector3;

namespace {
// Throws on an unset marker, since a made-up corner would silently produce a different field.
Vector3 PositionOf(const engine::core::Ref<engine::core::GameObject>& marker) {
    if (!marker) throw std::runtime_error("Path bound marker is not set.");
    return marker->transform().position();
}
}  // namespace

std::vector<Vector3> PathGeneratorController::GeneratePathCoordinates(
    int seed, PointGenerator::Model::PointGeneratorConfig& config) const {
    auto result = Model::PathCoordinates::Generate(seed, PositionOf(Minbound), PositionOf(Maxbound), spawnerFactory,
                                                   NumWaypoints, Padding);
    config = result.config;
    // The route is a member of a local, not a local itself, so without the move it would be
    // copied.
    return std::move(result.route);
}

// Runs the full generation and drops the points and the configuration, so it costs as much as
// computing the road itself.
bool PathGeneratorController::IsPathValid(int seed) const {
    PointGenerator::Model::PointGeneratorConfig config;
    return Model::PathCoordinates::IsValid(GeneratePathCoordinates(seed, config), minAcceptableWaypoints);
}

// Generation comes first because it can throw; the old road and the markers are then still
// untouched. ResetPath must run before PathPoints is overwritten, or the old waypoint objects
// would be left in the scene with nothing referring to them.
void PathGeneratorController::GenerateRandomPathWithSeed(int seed) {
    PointGenerator::Model::PointGeneratorConfig config;
    std::vector<Vector3> route = GeneratePathCoordinates(seed, config);
    if (EndPoint) EndPoint->transform().SetPosition(config.EndPoint);
    if (StartPoint) StartPoint->transform().SetPosition(config.StartPoint);
    ResetPath();
    PathPoints = BuildPathObjects(route);
    GeneratePath(PathPoints);
}

std::vector<PathGeneratorController::GameObjectRef> PathGeneratorController::BuildPathObjects(
    const std::vector<Vector3>& pathPoints) {
    std::vector<GameObjectRef> objects;
    objects.reserve(pathPoints.size());
    for (std::size_t i = 0; i < pathPoints.size(); ++i) {
        engine::core::GameObject& waypoint = gameObject().scene().CreateGameObject(fmt::format("Waypoint {}", i + 1));
        // Waypoints are laid flat at height 0, whatever height the generator gave: (2, 1.5, 7)
        // becomes (2, 0, 7).
        waypoint.transform().SetPosition({pathPoints[i].x, 0.0f, pathPoints[i].z});
        objects.emplace_back(waypoint);
        if (PathFolder) waypoint.transform().SetParent(&PathFolder->transform(), true);
    }
    return objects;
}

// Destroys the objects but leaves the list as it is; GenerateRandomPathWithSeed replaces it
// straight afterwards. Waypoints already gone are skipped.
void PathGeneratorController::ResetPath() {
    for (const GameObjectRef& waypoint : PathPoints)
        if (waypoint) engine::core::Object::Destroy(*waypoint);
}

void PathGeneratorController::GeneratePath(const std::vector<GameObjectRef>& waypoints) {
    // With two waypoints or fewer the path component keeps the curve it had and OnPathChanged is
    // not raised, although the old waypoint objects are already being destroyed.
    if (waypoints.size() < 3) {
        Log::Warning("No waypoints to generate path.");
        return;
    }
    auto* pathComponent = GetComponent<engine::path::PathCreator>();
    if (pathComponent == nullptr) {
        Log::Error("PathGeneratorController on '{}' has no path component.", gameObject().name());
        return;
    }
    std::vector<Vector3> points;
    points.reserve(waypoints.size());
    for (const GameObjectRef& w : waypoints)
        if (w) points.push_back(w->transform().position());
    pathComponent->SetBezierPath(engine::path::BezierPath(points, closedLoop, engine::path::PathSpace::xyz));
    // The start marker turns only about the vertical axis, towards the road's first direction.
    Quaternion startRotation =
        pathComponent->path().GetRotationAtDistance(0.0f, engine::path::EndOfPathInstruction::Stop);
    if (StartPoint) StartPoint->transform().SetRotation(Quaternion::Euler(0.0f, startRotation.eulerAngles().y, 0.0f));
    // Raised last, so listeners find the new curve and the turned start marker in place.
    if (OnPathChanged.HasListeners()) OnPathChanged.Invoke();
}

void PathGeneratorController::RemapReferences(const engine::core::ReferenceMap& map) {
    for (GameObjectRef* r : {&PathFolder, &StartPoint, &EndPoint, &Maxbound, &Minbound}) map.Remap(*r);
    // The generated waypoints are remapped as well as the five fixed references.
    for (GameObjectRef& r : PathPoints) map.Remap(r);
}

}  // namespace Kestrune::PathGenerator::Controller
