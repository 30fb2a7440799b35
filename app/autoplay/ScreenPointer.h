#pragma once

#include "app/scenes/TouchInput.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Selectable.h"

namespace engine::core {
class World;
}

namespace Tarvix::App {

// The autoplayer's finger: presses and releases at a screen point, handed to the interface's event system and
// then to the player's touch input, as the window hands on the pointer. It reaches a widget only where the
// player could: at the middle of its rectangle, and only when nothing else lies over it there.
class ScreenPointer {
public:
    ScreenPointer(engine::core::World& world, engine::core::Ref<TouchInput> touchInput);

    // True when a press at the middle of `widget` would reach it: it is shown, takes presses, and is the
    // top-most selectable there.
    bool CanPress(const engine::ui::Selectable& widget) const;
    // Presses and releases on `widget`; false (nothing pressed) when it cannot be reached.
    bool Press(const engine::ui::Selectable& widget);
    // A tap at a screen point, wherever it lands.
    void Tap(engine::math::Vector2 screen);

    int Presses() const { return presses_; }

private:
    engine::core::World& world_;
    engine::core::Ref<TouchInput> touchInput_;
    int presses_ = 0;
};

}  // namespace Tarvix::App
