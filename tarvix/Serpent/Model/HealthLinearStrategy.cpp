#include "tarvix/Serpent/Model/HealthLinearStrategy.h"

#include <cstdint>

namespace Tarvix::Serpent::Model {

int HealthLinearStrategy::GetHealthByStage(int stage) const {
    // Unsigned arithmetic wraps like the 32-bit integers of the rule instead of overflowing.
    auto steps = static_cast<std::uint32_t>(stage) - 1u;
    std::uint32_t total = static_cast<std::uint32_t>(StartValue) + static_cast<std::uint32_t>(Increment) * steps;
    return static_cast<int>(total);
}

}  // namespace Tarvix::Serpent::Model
