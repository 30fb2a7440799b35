/*
 * Evaluates a straight health line at a stage, with the slope taken from its two end points.
 */
#include "tarvix/Serpent/Model/HealthCalculatedLinearStrategy.h"

#include "tarvix/Player/Damage/Utilities/WholeNumbers.h"

namespace Tarvix::Serpent::Model {

float HealthCalculatedLinearStrategy::angularCoefficient() const {
    if (MaxStage <= 1) return 0.0f;
    return (LastLevelHealth - InitialHealth) / static_cast<float>(MaxStage - 1);
}

int HealthCalculatedLinearStrategy::GetHealthByStage(int stage) const {
    // Widened before subtracting so the lowest int cannot overflow. By default the slope is about
    // 99.2, so stage 2 gives 1099.
    float health = InitialHealth + angularCoefficient() * static_cast<float>(static_cast<long long>(stage) - 1);
    return Player::Damage::Utilities::WholeNumbers::TruncateToInt(health);
}

}  // namespace Tarvix::Serpent::Model
