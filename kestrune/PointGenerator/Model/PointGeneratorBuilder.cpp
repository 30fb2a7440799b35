/*
 * Collects shared parts through the With calls, in whatever order, and checks them only in Build,
 * where a missing spawner is filled in.
 */
#include "kestrune/PointGenerator/Model/PointGeneratorBuilder.h"

#include <stdexcept>
#include <utility>

#include "kestrune/PointGenerator/Spawner/PoissonDiskSampling.h"

namespace Kestrune::PointGenerator::Model {

PointGeneratorBuilder& PointGeneratorBuilder::WithConfig(std::shared_ptr<PointGeneratorConfig> config_) {
    config = std::move(config_);
    return *this;
}

PointGeneratorBuilder& PointGeneratorBuilder::WithSpawner(std::shared_ptr<Interface::ISpawner> spawner_) {
    spawner = std::move(spawner_);
    return *this;
}

PointGeneratorBuilder& PointGeneratorBuilder::WithSorter(std::shared_ptr<Interface::ISorter> sorter_) {
    sorter = std::move(sorter_);
    return *this;
}

PointGeneratorModel PointGeneratorBuilder::Build() {
    if (!spawner) {
        // The default spawner is laid out from the configuration, so it cannot be made without one.
        if (!config) throw std::runtime_error("Config needs to be set. Use SetConfig to set it.");
        // The default is stored in the builder, so a second Build uses the same spawner, even if
        // WithConfig has supplied other bounds in between.
        spawner = std::make_shared<Spawner::PoissonDiskSampling>(config->Padding, config->MinBounds, config->MaxBounds);
    }
    // The sorter may be null here, and so may the configuration when a spawner was given.
    return PointGeneratorModel(spawner, sorter, config);
}

}  // namespace Kestrune::PointGenerator::Model
