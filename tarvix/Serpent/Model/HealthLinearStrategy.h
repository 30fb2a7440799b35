#pragma once

#include "tarvix/Serpent/Model/HealthStrategy.h"

namespace Tarvix::Serpent::Model {

// StartValue + Increment × (stage − 1) in 32-bit integers (wrapping, never undefined).
class HealthLinearStrategy : public HealthStrategy {
public:
    int StartValue = 0;
    int Increment = 0;

    HealthLinearStrategy() = default;
    HealthLinearStrategy(int startValue, int increment) : StartValue(startValue), Increment(increment) {}

    int GetHealthByStage(int stage) const override;
};

}  // namespace Tarvix::Serpent::Model
