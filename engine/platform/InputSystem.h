#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/FramePhase.h"
#include "engine/core/WorldSystem.h"
#include "engine/math/Vector2.h"

namespace engine::core {
class World;
}

namespace engine::platform {

class PlayerInput;

// The world's input: the window queues what the player did between two frames (presses, moves and
// releases of the one pointer, in screen pixels from the bottom-left corner of the field, and the back
// key), and at the start of the next frame (the input phase) this system hands it on in order:
// presses and releases to the interface's event system, presses and moves while pressed to the touch
// action of every player input unless a selectable of the interface took the press, and the back key
// to OnBack (the game opens its settings or leaves).
class InputSystem : public engine::core::WorldSystem {
public:
    using Vector2 = engine::math::Vector2;
    static constexpr engine::core::FramePhase PHASE = engine::core::FramePhase::Input;

    explicit InputSystem(engine::core::World& world);
    void Step(engine::core::World& world) override;

    // The back key (Escape on a desktop, the back button on a phone).
    engine::core::Event<> OnBack;

    void QueuePointerDown(Vector2 screen);
    void QueuePointerMove(Vector2 screen);
    void QueuePointerUp(Vector2 screen);
    void QueueBack();

    bool pointerPressed() const { return pressed_; }
    Vector2 pointerPosition() const { return position_; }

    // Engine side: the player inputs that are active and enabled.
    void Add(PlayerInput& input);
    void Remove(PlayerInput& input);
    const std::vector<PlayerInput*>& playerInputs() const { return inputs_; }

private:
    enum class Kind { Down, Move, Up, Back };
    struct Queued {
        Kind kind;
        Vector2 position;
    };
    void Touch(Vector2 screen);

    engine::core::World& world_;
    std::vector<Queued> queue_;
    std::vector<Queued> handling_;
    std::vector<PlayerInput*> inputs_;
    std::vector<PlayerInput*> snapshot_;
    bool pressed_ = false;
    // The press in progress went to a selectable of the interface.
    bool pressTaken_ = false;
    Vector2 position_;
};

}  // namespace engine::platform
