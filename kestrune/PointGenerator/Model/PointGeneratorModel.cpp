/*
 * Builds one list from the configuration's fixed ends and the spawner's points, then hands it to
 * the optional sorter. The shared random generator is seeded before any draw, and an unset end is
 * drawn from the finished list and written into the shared configuration before the sorter reads
 * it. A later generation with the same configuration therefore treats the drawn ends as fixed
 * points.
 */
#include "kestrune/PointGenerator/Model/PointGeneratorModel.h"

#include <stdexcept>
#include <utility>

#include "engine/core/Random.h"

namespace Kestrune::PointGenerator::Model {

using engine::math::Vector3;

PointGeneratorModel::PointGeneratorModel(std::shared_ptr<Interface::ISpawner> spawner_,
                                         std::shared_ptr<Interface::ISorter> sorter_,
                                         std::shared_ptr<PointGeneratorConfig> config_)
    : spawner(std::move(spawner_)), sorter(std::move(sorter_)), config(std::move(config_)) {}

std::vector<Vector3> PointGeneratorModel::GeneratePath(int seed, int numberOfPoints) {
    if (!config) throw std::runtime_error("Config needs to be set. Use SetConfig to set it.");
    if (!spawner) throw std::runtime_error("Spawner needs to be set. Use SetSpawner to set it.");
    points.clear();
    engine::core::Random::init(seed);
    std::vector<Vector3> fixedPoints = GetPointsFromConfig();
    points.insert(points.end(), fixedPoints.begin(), fixedPoints.end());
    // The spawner is given the fixed points before Spawn runs; its own points join the list only
    // afterwards.
    for (const Vector3& point : points) spawner->AddPoint(point);
    std::vector<Vector3> spawned = spawner->Spawn(seed, numberOfPoints);
    points.insert(points.end(), spawned.begin(), spawned.end());
    // Needs the full list to draw from, and must precede the sorter, which takes both ends from
    // the configuration.
    ValidateStartEndPoint();
    if (!sorter) return points;
    return sorter->ReorderPoints(points, config->StartPoint, config->EndPoint);
}

std::vector<Vector3> PointGeneratorModel::GetPointsFromConfig() const {
    std::vector<Vector3> fixedPoints;
    if (IsInitialized(config->StartPoint)) fixedPoints.push_back(config->StartPoint);
    if (IsInitialized(config->EndPoint)) fixedPoints.push_back(config->EndPoint);
    return fixedPoints;
}

void PointGeneratorModel::ValidateStartEndPoint() {
    if (!IsInitialized(config->StartPoint)) config->StartPoint = GetRandomPoint(points);
    // With a single point in the list, both ends become that point.
    if (!IsInitialized(config->EndPoint)) config->EndPoint = GetRandomPoint(points);
}

// The origin doubles as the unset mark.
bool PointGeneratorModel::IsInitialized(const Vector3& point) { return point != Vector3::zero(); }

Vector3 PointGeneratorModel::GetRandomPoint(const std::vector<Vector3>& points) {
    if (points.empty()) return Vector3::zero();
    return points[static_cast<std::size_t>(engine::core::Random::range(0, static_cast<int>(points.size())))];
}

}  // namespace Kestrune::PointGenerator::Model
