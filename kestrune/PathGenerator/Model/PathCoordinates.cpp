/*
 * Wires a configuration, a spawner and a sorter into a generator model and runs it once for a
 * seed. Generate makes a new configuration and model per call, and the caller's factory decides
 * which spawner they work with.
 */
#include "kestrune/PathGenerator/Model/PathCoordinates.h"

#include <stdexcept>

#include "kestrune/PointGenerator/Model/PointGeneratorBuilder.h"
#include "kestrune/PointGenerator/Sorter/LongestPath.h"

namespace Kestrune::PathGenerator::Model {

using engine::math::Vector3;
using PointGenerator::Model::PointGeneratorConfig;

PathCoordinates::Result PathCoordinates::Generate(int seed, const Vector3& minBounds, const Vector3& maxBounds,
                                                  const SpawnerFactory& createSpawner, int numWaypoints,
                                                  float padding) {
    auto config = std::make_shared<PointGeneratorConfig>();
    config->Padding = padding;
    config->MinBounds = minBounds;
    config->MaxBounds = maxBounds;

    // Without this check the builder would quietly fall back to its default spawner: a different road.
    std::shared_ptr<PointGenerator::Interface::ISpawner> spawner;
    // Calling an empty std::function would throw std::bad_function_call; the test makes a missing
    // factory and a factory that returns null end in the same error below.
    if (createSpawner) spawner = createSpawner(config->Padding, config->MinBounds, config->MaxBounds);
    if (!spawner) throw std::runtime_error("Spawner needs to be set. Use SetSpawner to set it.");

    PointGenerator::Model::PointGeneratorBuilder builder;
    builder.WithSorter(std::make_shared<PointGenerator::Sorter::LongestPath>(SORTER_THRESHOLD))
        .WithSpawner(spawner)
        .WithConfig(config);
    PointGenerator::Model::PointGeneratorModel model = builder.Build();

    Result result;
    result.route = model.GeneratePath(seed, numWaypoints);
    // Copied after GeneratePath, because the start and end points are chosen during the run.
    result.config = *config;
    return result;
}

bool PathCoordinates::IsValid(const std::vector<Vector3>& route, int minAcceptableWaypoints) {
    // The signed cast keeps a negative minimum meaningful: compared as unsigned, -1 would become a
    // huge number and reject every route.
    return static_cast<long long>(route.size()) >= minAcceptableWaypoints;
}

}  // namespace Kestrune::PathGenerator::Model
