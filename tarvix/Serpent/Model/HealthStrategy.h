#pragma once

namespace Tarvix::Serpent::Model {

// The serpent's total health for a stage.
class HealthStrategy {
public:
    virtual ~HealthStrategy() = default;
    virtual int GetHealthByStage(int stage) const = 0;
};

}  // namespace Tarvix::Serpent::Model
