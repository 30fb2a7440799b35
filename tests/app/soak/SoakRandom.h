#pragma once

#include <cstdint>

namespace Tarvix::App::Test {

// The soak's own draws: xorshift128 as the game's generator, with its own state, so that what the soak
// decides never shifts the game's draws and each case replays exactly from its seed.
class SoakRandom {
public:
    explicit SoakRandom(std::uint32_t seed) {
        s0 = seed;
        s1 = s0 * 1812433253u + 1u;
        s2 = s1 * 1812433253u + 1u;
        s3 = s2 * 1812433253u + 1u;
    }

    std::uint32_t Next() {
        std::uint32_t t = s0 ^ (s0 << 11);
        s0 = s1;
        s1 = s2;
        s2 = s3;
        s3 = s3 ^ (s3 >> 19) ^ t ^ (t >> 8);
        return s3;
    }

    // [min, max); min when the range is empty.
    int Range(int min, int max) {
        if (max <= min) return min;
        return min + static_cast<int>(Next() % static_cast<std::uint32_t>(max - min));
    }

    // [0, 1].
    float Value() { return static_cast<float>(Next() & 0x7FFFFFu) / 8388607.0f; }

    bool Chance(float probability) { return Value() < probability; }

private:
    std::uint32_t s0, s1, s2, s3;
};

}  // namespace Tarvix::App::Test
