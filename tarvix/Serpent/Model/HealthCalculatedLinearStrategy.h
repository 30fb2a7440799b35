#pragma once

#include "tarvix/Serpent/Model/HealthStrategy.h"

namespace Tarvix::Serpent::Model {

// A line from InitialHealth at stage 1 to LastLevelHealth at MaxStage, in single precision, truncated
// toward zero; stages beyond MaxStage keep growing on the same line.
class HealthCalculatedLinearStrategy : public HealthStrategy {
public:
    float InitialHealth = 1000.0f;
    float LastLevelHealth = 100000.0f;
    int MaxStage = 999;

    int GetHealthByStage(int stage) const override;

private:
    // Health gained per stage; 0 when MaxStage leaves no second point to draw the line through.
    float angularCoefficient() const;
};

}  // namespace Tarvix::Serpent::Model
