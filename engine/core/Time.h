#pragma once

namespace engine::core {

// Frame time of one world. Scaled values stop when timeScale is 0; unscaled ones go on.
struct Time {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float time = 0.0f;
    float unscaledTime = 0.0f;
    float timeScale = 1.0f;
    int frameCount = 0;
    int targetFrameRate = 60;
    // A longer frame (a stall, a debugger) is cut to this so movement does not jump.
    float maximumDeltaTime = 1.0f / 3.0f;
};

}  // namespace engine::core
