#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Event.h"

namespace Kestrune::Utilities {

// Counts the ticks an effect still has to deal: reset to Amount, counted down once per tick; every count
// that leaves it at 0 or below raises OnTickFinished.
class Tick {
public:
    engine::core::Event<> OnTickFinished;

    Tick(float interval, std::int32_t amount) : interval(interval), amount(amount) {}

    float Interval() const { return interval; }
    std::int32_t Amount() const { return amount; }
    std::int32_t CurrentTick() const { return currentTick; }
    void SetCurrentTick(std::int32_t tick) { currentTick = tick; }
    bool IsFinished() const { return currentTick <= 0; }

    void ResetTick() { currentTick = amount; }
    void DecreaseTickCounter();

    // "Interval: {0}, Amount: {1}, CurrentTick: {2}".
    std::string ToString() const;

private:
    float interval;
    std::int32_t amount;
    std::int32_t currentTick = 0;
};

}  // namespace Kestrune::Utilities
