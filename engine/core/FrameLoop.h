#pragma once

#include <functional>

namespace engine::core {

class World;

// Drives a world frame by frame. Headless it uses a fixed 1/60 s per frame as fast as the CPU goes.
class FrameLoop {
public:
    static constexpr float FIXED_DELTA = 1.0f / 60.0f;

    explicit FrameLoop(World& world) : world_(world) {}

    void Step(float dt = FIXED_DELTA);
    // Runs `frames` fixed frames.
    void RunFrames(int frames);
    // Fixed frames until `done` holds (checked after each frame) or `maxFrames` ran; true when it held.
    bool RunUntil(const std::function<bool()>& done, int maxFrames);
    // Fixed frames covering `seconds` of unscaled time.
    void RunSeconds(float seconds);

private:
    World& world_;
};

}  // namespace engine::core
