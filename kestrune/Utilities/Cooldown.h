#pragma once

#include "engine/core/Event.h"

namespace Kestrune::Utilities {

// Remaining time of a cooldown, counted down by the caller's frame time. It is not clamped: a count past
// the end leaves it below 0, and every count that leaves it at 0 or below raises OnCooldownFinished.
class Cooldown {
public:
    engine::core::Event<> OnCooldownFinished;

    float CurrentCooldown() const { return currentCooldown; }
    bool IsOnCooldown() const { return currentCooldown > 0.0f; }

    void StartCooldown(float cooldown) { currentCooldown = cooldown; }
    void UpdateCooldown(float deltaTime) {
        currentCooldown -= deltaTime;
        if (currentCooldown <= 0.0f) OnCooldownFinished.Invoke();
    }
    void Reset() { currentCooldown = 0.0f; }

private:
    float currentCooldown = 0.0f;
};

}  // namespace Kestrune::Utilities
