#pragma once

#include "engine/core/FramePhase.h"

namespace engine::core {

class World;

// A per-world service stepped at a fixed phase of each frame (physics, tweens, rendering...).
// A system type T declares `static constexpr FramePhase PHASE` and a constructor taking World&.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual void Step(World& world) = 0;
};

}  // namespace engine::core
