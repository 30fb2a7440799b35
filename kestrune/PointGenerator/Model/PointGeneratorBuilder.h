#pragma once

#include <memory>

#include "kestrune/PointGenerator/Interface/IPointGeneratorBuilder.h"

namespace Kestrune::PointGenerator::Model {

// Builds a model from a configuration, a spawner (PoissonDiskSampling over the configuration when none is
// given) and an optional sorter.
class PointGeneratorBuilder : public Interface::IPointGeneratorBuilder {
public:
    PointGeneratorBuilder& WithConfig(std::shared_ptr<PointGeneratorConfig> config) override;
    PointGeneratorBuilder& WithSpawner(std::shared_ptr<Interface::ISpawner> spawner) override;
    PointGeneratorBuilder& WithSorter(std::shared_ptr<Interface::ISorter> sorter) override;
    // Throws std::runtime_error when the default spawner is needed and no configuration was given.
    PointGeneratorModel Build() override;

private:
    std::shared_ptr<Interface::ISpawner> spawner;
    std::shared_ptr<Interface::ISorter> sorter;
    std::shared_ptr<PointGeneratorConfig> config;
};

}  // namespace Kestrune::PointGenerator::Model
