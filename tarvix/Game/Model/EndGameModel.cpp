/*
 * Multiplies in 64 bits, then narrows the stage's gold to int by clamping.
 */
#include "tarvix/Game/Model/EndGameModel.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Tarvix::Game::Model {

int EndGameModel::CalculateRewards(int destroyedSegments) const {
    // Widened before multiplying: 50000 × 50000 = 2500000000 overflows int, so 2147483647 is paid.
    const std::int64_t product = static_cast<std::int64_t>(destroyedSegments) * Stage;
    return static_cast<int>(std::clamp<std::int64_t>(product, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

}  // namespace Tarvix::Game::Model
