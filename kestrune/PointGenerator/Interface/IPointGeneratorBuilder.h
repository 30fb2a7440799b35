/*
 * Lets code assemble a point generator step by step without naming the concrete builder class.
 */
#pragma once

#include <memory>

#include "kestrune/PointGenerator/Interface/ISorter.h"
#include "kestrune/PointGenerator/Interface/ISpawner.h"
#include "kestrune/PointGenerator/Model/PointGeneratorConfig.h"
#include "kestrune/PointGenerator/Model/PointGeneratorModel.h"

namespace Kestrune::PointGenerator::Interface {

// Assembles a PointGeneratorModel; the With calls chain.
class IPointGeneratorBuilder {
public:
    virtual ~IPointGeneratorBuilder() = default;
    // The With calls return the interface, and an implementation may narrow that to its own type,
    // as C++ allows for overriding functions that return references.
    virtual IPointGeneratorBuilder& WithConfig(std::shared_ptr<Model::PointGeneratorConfig> config) = 0;
    virtual IPointGeneratorBuilder& WithSpawner(std::shared_ptr<ISpawner> spawner) = 0;
    virtual IPointGeneratorBuilder& WithSorter(std::shared_ptr<ISorter> sorter) = 0;
    virtual Model::PointGeneratorModel Build() = 0;
};

}  // namespace Kestrune::PointGenerator::Interface
