/*
 * Advances one world by calling its Step in counted, conditional or timed loops.
 */
#include "engine/core/FrameLoop.h"

#include <cmath>

#include "engine/core/World.h"

namespace engine::core {

void FrameLoop::Step(float dt) { world_.Step(dt); }

void FrameLoop::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) world_.Step(FIXED_DELTA);
}

bool FrameLoop::RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        world_.Step(FIXED_DELTA);
        if (done()) return true;
    }
    return false;
}

void FrameLoop::RunSeconds(float seconds) {
    // Rounds up, less a small tolerance so that float noise adds no frame: 0.5 s gives 30 frames,
    // 0.51 s gives 31.
    RunFrames(static_cast<int>(std::ceil(seconds / FIXED_DELTA - 1e-3f)));
}

}  // namespace engine::core
