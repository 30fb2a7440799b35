#pragma once

#include <cstdint>

namespace engine::core {

// The one seeded generator of the game (xorshift128), one per thread. The order of draws is behaviour:
// the same seed gives the same road and the same serpent on every machine.
class Random {
public:
    struct State {
        std::uint32_t s0, s1, s2, s3;
        bool operator==(const State&) const = default;
    };

    static void init(std::int32_t seed) { InitState(static_cast<std::uint32_t>(seed)); }
    static void InitState(std::uint32_t seed);
    static std::uint32_t next();
    // [min, max): max is never returned; min == max gives min; min > max swaps the two.
    static std::int32_t range(std::int32_t min, std::int32_t max);
    // [min, max]: either end may be returned.
    static float range(float min, float max);
    // [0, 1].
    static float value();

    static State state() { return s_state; }
    static void setState(State s) { s_state = s; }

private:
    // One sequence per thread: worlds stepped on different threads (the balance runner) never draw from
    // each other's sequence, and draws on one thread keep their order. Every thread starts from the same state.
    static inline thread_local State s_state = {0u, 1u, 1812433254u, 3713916455u};
};

}  // namespace engine::core
