/*
 * Rounds in floating point first, then converts through one saturating helper, so both roundings
 * share the same limits.
 */
#include "tarvix/Player/Damage/Utilities/WholeNumbers.h"

#include <cmath>
#include <limits>

namespace Tarvix::Player::Damage::Utilities {

namespace {

std::int32_t Saturate(float whole) {
    // NaN fails both comparisons below and would reach the cast.
    if (std::isnan(whole)) return 0;
    // 2^31 is exactly representable; every float below it converts without overflow.
    if (whole >= 2147483648.0f) return std::numeric_limits<std::int32_t>::max();
    // Strictly below, as -2^31 itself fits an int.
    if (whole < -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(whole);
}

}  // namespace

std::int32_t WholeNumbers::TruncateToInt(float value) { return Saturate(std::trunc(value)); }

std::int32_t WholeNumbers::CeilToInt(float value) { return Saturate(std::ceil(value)); }

}  // namespace Tarvix::Player::Damage::Utilities
