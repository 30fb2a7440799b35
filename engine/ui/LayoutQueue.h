#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/FramePhase.h"
#include "engine/core/WorldSystem.h"

namespace engine::core {
class GameObject;
class World;
}

namespace engine::ui {

class Canvas;
class RectTransform;

// The rectangles of one world whose layout may have to be written into their Transforms again: moved
// by hand, put under another parent, or below a rectangle, canvas or screen that changed. A root
// canvas's layout pass lays out those below it that are active, instead of every rectangle it holds; the others
// wait for theirs, and hidden ones leave the queue until they are shown again. Reached as world.System<LayoutQueue>().
class LayoutQueue final : public engine::core::WorldSystem {
public:
    static constexpr engine::core::FramePhase PHASE = engine::core::FramePhase::Render;

    explicit LayoutQueue(engine::core::World&) {}
    LayoutQueue(const LayoutQueue&) = delete;
    LayoutQueue& operator=(const LayoutQueue&) = delete;

    void Step(engine::core::World&) override {}

    // Once per rectangle, however often it is asked.
    void Add(RectTransform& rect);
    // Every rectangle on `root` and below it.
    static void AddBelow(engine::core::GameObject& root);
    void Remove(RectTransform& rect);
    // Lays out the waiting rectangles below `canvas` that are active; drops those under no canvas.
    void LayOutUnder(const Canvas& canvas);
    std::size_t waiting() const { return waiting_; }

private:
    std::vector<RectTransform*> entries_;
    std::size_t waiting_ = 0;
};

}  // namespace engine::ui
