#include "tarvix/Serpent/Model/HealthLinearStrategy.h"

#include <cstdint>

namespace Tarvix::Serpent::Model {

int HealthLinearStrategy::GetHealthByStage(int stage) const {
    // 32-bit wrap-around done in unsigned arithmetic, where it is defined; the asset check refuses lines
    // that would wrap before their last stage.
    auto steps = static_cast<std::uint32_t>(stage) - 1u;
    std::uint32_t total = static_cast<std::uint32_t>(StartValue) + static_cast<std::uint32_t>(Increment) * steps;
    return static_cast<int>(total);
}

}  // namespace Tarvix::Serpent::Model
