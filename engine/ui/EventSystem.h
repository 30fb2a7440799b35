#pragma once

#include <vector>

#include "engine/core/FramePhase.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"
#include "engine/math/Vector2.h"

namespace engine::core {
class GameObject;
class World;
}

namespace engine::ui {

class Canvas;
class Graphic;
class Selectable;

// Sends pointer input to the interface: a world system (world.System<EventSystem>()), driven by the
// window's input in the input phase or directly by tests. Positions are screen pixels from the
// bottom-left corner. One pointer (mouse or first touch).
//
// A press goes to the top-most graphic that takes input (see Graphic) in drawing order (Canvas), and
// from there to the first active, enabled selectable on that object or above it. Whatever is hit keeps
// the press: it never passes to what lies below, even when the hit widget is not interactable. A click
// is a release over the same selectable that got the press.
class EventSystem : public engine::core::WorldSystem {
public:
    using Vector2 = engine::math::Vector2;
    static constexpr engine::core::FramePhase PHASE = engine::core::FramePhase::Input;

    explicit EventSystem(engine::core::World& world) : world_(world) {}

    void Step(engine::core::World&) override {}

    // The top-most graphic that takes input at the point, or null.
    Graphic* Raycast(Vector2 screen) const;
    // Every graphic that takes input at the point, top-most first.
    std::vector<Graphic*> RaycastAll(Vector2 screen) const;
    // True when the point is over a graphic that takes input (the game ignores such touches).
    bool IsPointerOverUI(Vector2 screen) const { return Raycast(screen) != nullptr; }

    void PointerDown(Vector2 screen);
    // Drags the pressed selectable (a slider follows the pointer).
    void PointerMove(Vector2 screen);
    void PointerUp(Vector2 screen);
    // A press and a release at the same point.
    void Click(Vector2 screen);

    // The selectable holding the current press, or null.
    Selectable* pressed() const { return pressed_.get(); }
    // The first active, enabled selectable on the object or above it.
    static Selectable* FindSelectable(engine::core::GameObject& object);

private:
    Selectable* SelectableAt(Vector2 screen) const;

    // The graphics in drawing order, gathered again for each hit test into lists kept between presses, so a
    // press allocates nothing once they have room.
    const std::vector<Graphic*>& GraphicsInDrawOrder() const;

    engine::core::World& world_;
    engine::core::Ref<Selectable> pressed_;
    mutable std::vector<Canvas*> layers_;
    mutable std::vector<Graphic*> graphics_;
};

}  // namespace engine::ui
