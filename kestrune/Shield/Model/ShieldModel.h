#pragma once

#include "engine/core/Event.h"

namespace Kestrune::Shield::Model {

// Shield points that absorb damage and regenerate in steps up to a cap.
class ShieldModel {
public:
    // Seconds between regeneration steps.
    float RegenerationDelay = 1.0f;
    // Points per step, rounded up.
    float RegenerationAmount = 0.0f;
    int CurrentShield = 0;
    int MaxShield = 0;
    // Raised after every change made by the operations below.
    engine::core::Event<> OnShieldChanged;

    // One step while below the cap; the step is not cut at the cap, so it may end above it.
    void RegenerateShield();
    // Never leaves the shield below 0.
    void TakeDamage(int damage);
};

}  // namespace Kestrune::Shield::Model
