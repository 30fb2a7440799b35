#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Selectable.h"

namespace engine::core {
class World;
}

namespace Tarvix::App {

// The autoplayer's finger: presses and releases at a screen point, handed to the world's input system as the
// window hands on the real pointer; the next frame's input gives them to the interface and to the player's touch
// action. It reaches a widget only where the player could: at the middle of its rectangle, and only when nothing
// else lies over it there.
class ScreenPointer {
public:
    explicit ScreenPointer(engine::core::World& world);

    // True when a press at the middle of `widget` would reach it: it is shown, takes presses, and is the
    // top-most selectable there.
    bool CanPress(const engine::ui::Selectable& widget) const;
    // Presses and releases on `widget` (in the next frame); false (nothing pressed) when it cannot be reached.
    bool Press(const engine::ui::Selectable& widget);
    // A tap at a screen point, wherever it lands.
    void Tap(engine::math::Vector2 screen);

    int Presses() const { return presses_; }

private:
    engine::core::World& world_;
    int presses_ = 0;
};

}  // namespace Tarvix::App
