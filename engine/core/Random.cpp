/*
 * Steps a four-word xorshift state, filled from the seed by a multiply-and-add chain, and shapes
 * its raw draws into integer and float ranges.
 */
#include "engine/core/Random.h"

namespace engine::core {

void Random::InitState(std::uint32_t seed) {
    s_state.s0 = seed;
    s_state.s1 = s_state.s0 * 1812433253u + 1u;
    s_state.s2 = s_state.s1 * 1812433253u + 1u;
    s_state.s3 = s_state.s2 * 1812433253u + 1u;
}

std::uint32_t Random::next() {
    std::uint32_t t = s_state.s0 ^ (s_state.s0 << 11);
    s_state.s0 = s_state.s1;
    s_state.s1 = s_state.s2;
    s_state.s2 = s_state.s3;
    s_state.s3 = s_state.s3 ^ (s_state.s3 >> 19) ^ t ^ (t >> 8);
    return s_state.s3;
}

std::int32_t Random::range(std::int32_t min, std::int32_t max) {
    // Equal bounds use up no draw, and they would make the modulo below divide by zero.
    if (min == max) return min;
    if (min > max) {
        std::int32_t t = min;
        min = max;
        max = t;
    }
    // Unsigned subtraction keeps wide ranges from overflowing: -2 to 3 spans 5, so a draw of 7
    // gives -2 + 2 = 0.
    std::uint32_t span = static_cast<std::uint32_t>(max) - static_cast<std::uint32_t>(min);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(min) + next() % span);
}

// Dividing the low 23 bits by their largest value makes 1 reachable.
float Random::value() { return static_cast<float>(next() & 0x7FFFFFu) / 8388607.0f; }

float Random::range(float min, float max) { return min + (max - min) * value(); }

}  // namespace engine::core
