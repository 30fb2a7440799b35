#pragma once

#include "engine/core/Time.h"

namespace Kestrune::Utilities {

// One delayed or repeating call kept by its owner and checked from the owner's own step, timed as the
// engine's calls are: armed in a frame, it is first due in a later frame once the scaled clock has reached
// it, and a repeating one is then due every `rate` seconds (once per check at most). Arming and checking
// never touch the heap, so an effect used over and over costs nothing to schedule.
class TimedCall {
public:
    // rate < 0: once; rate >= 0: repeating.
    void Arm(const engine::core::Time& time, float delay, float rate = -1.0f) {
        armed = true;
        nextTime = time.time + (delay > 0.0f ? delay : 0.0f);
        this->rate = rate;
        armedFrame = time.frameCount;
    }
    void Disarm() { armed = false; }
    bool IsArmed() const { return armed; }

    // Whether the call is due now; a due one-off call disarms, a repeating one moves on by its rate.
    bool Due(const engine::core::Time& time) {
        if (!armed || time.frameCount <= armedFrame || time.time < nextTime) return false;
        if (rate < 0.0f) armed = false;
        else nextTime += rate;
        return true;
    }

private:
    bool armed = false;
    float nextTime = 0.0f;
    float rate = -1.0f;
    int armedFrame = 0;
};

}  // namespace Kestrune::Utilities
