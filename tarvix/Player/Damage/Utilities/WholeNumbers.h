#pragma once

#include <cstdint>

namespace Tarvix::Player::Damage::Utilities {

// Float to whole-number conversions of the health and damage rules. Values beyond the int range saturate
// and NaN gives 0, so a broken asset value can never make the conversion undefined.
class WholeNumbers {
public:
    // Toward zero, as a cast would.
    static std::int32_t TruncateToInt(float value);
    // Up to the next whole number.
    static std::int32_t CeilToInt(float value);
};

}  // namespace Tarvix::Player::Damage::Utilities
