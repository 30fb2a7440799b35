/*
 * Lowers the count before telling listeners, so they read the new value and may reset it.
 */
#include "kestrune/Utilities/Tick.h"

#include <spdlog/fmt/fmt.h>

namespace Kestrune::Utilities {

void Tick::DecreaseTickCounter() {
    currentTick -= 1;
    if (currentTick <= 0) OnTickFinished.Invoke();
}

std::string Tick::ToString() const { return fmt::format("Interval: {}, Amount: {}, CurrentTick: {}", interval, amount, currentTick); }

}  // namespace Kestrune::Utilities
