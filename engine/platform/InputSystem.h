#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/FramePhase.h"
#include "engine/core/WorldSystem.h"
#include "engine/math/Vector2.h"
#include "engine/platform/Key.h"

namespace engine::core {
class World;
}

namespace engine::platform {

class PlayerInput;

// The world's input: the window queues what the player did between two frames (presses, moves and
// releases of the one pointer, in screen pixels from the bottom-left corner of the field, and the back
// key), and at the start of the next frame (the input phase) this system hands it on in order:
// presses and releases to the interface's event system, presses and moves while pressed to the touch
// action of every player input unless a selectable of the interface took the press, and the back key to OnBack
// (the game opens its settings or leaves).
// Keys and typed text go first to the interface's keyboard navigation (KeyboardNavigation: a focused text field,
// the main button and the shortcuts of the top-most screen); what it leaves goes to OnKeyDown. Keys held are
// known until released or until the window loses the focus (whose changes go to OnFocusChanged).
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
    void QueueKeyDown(Key key);
    void QueueKeyUp(Key key);
    // Text the player typed (UTF-8), as the window's text input delivers it.
    void QueueText(std::string_view text);
    // The window gained (true) or lost (false: also minimised or hidden) the keyboard focus.
    void QueueFocus(bool focused);

    // Keys the interface did not take, as they are pressed.
    engine::core::Event<Key> OnKeyDown;
    engine::core::Event<bool> OnFocusChanged;

    bool IsKeyHeld(Key key) const { return held_[static_cast<std::size_t>(key)]; }
    bool focused() const { return focused_; }
    // Hands a screen point to the touch action of every player input, as a press there would, without the
    // interface hearing of it (keyboard aiming).
    void TouchPlayerInputs(Vector2 screen) { Touch(screen); }

    bool pointerPressed() const { return pressed_; }
    Vector2 pointerPosition() const { return position_; }

    // Engine side: the player inputs that are active and enabled.
    void Add(PlayerInput& input);
    void Remove(PlayerInput& input);
    const std::vector<PlayerInput*>& playerInputs() const { return inputs_; }

private:
    enum class Kind { Down, Move, Up, Back, KeyDown, KeyUp, Text, Focus };
    struct Queued {
        Kind kind;
        Vector2 position;
        Key key = Key::Unknown;
        // Text: where it lies in the text buffer; Focus: 1 gained, 0 lost.
        std::uint32_t start = 0, length = 0;
    };
    static constexpr std::size_t KEY_COUNT = static_cast<std::size_t>(Key::Digit3) + 1;
    void Touch(Vector2 screen);

    engine::core::World& world_;
    std::vector<Queued> queue_;
    std::vector<Queued> handling_;
    std::vector<PlayerInput*> inputs_;
    std::vector<PlayerInput*> snapshot_;
    std::string text_;
    std::string handlingText_;
    std::array<bool, KEY_COUNT> held_{};
    bool focused_ = true;
    bool pressed_ = false;
    // The press in progress went to a selectable of the interface.
    bool pressTaken_ = false;
    Vector2 position_;
};

}  // namespace engine::platform
