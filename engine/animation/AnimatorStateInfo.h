#pragma once

#include <cstdint>
#include <string>

namespace engine::animation {

// What a layer of an animator is playing.
struct AnimatorStateInfo {
    std::string name;
    std::int32_t shortNameHash = 0;
    float length = 0.0f;
    float normalizedTime = 0.0f;  // 1 per completed playthrough
    bool loop = false;

    bool IsName(const std::string& n) const { return n == name; }
};

}  // namespace engine::animation
