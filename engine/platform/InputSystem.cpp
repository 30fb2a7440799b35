#include "engine/platform/InputSystem.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/platform/PlayerInput.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/KeyboardNavigation.h"

namespace engine::platform {

InputSystem::InputSystem(engine::core::World& world) : world_(world) {
    queue_.reserve(64);
    handling_.reserve(64);
    text_.reserve(256);
    handlingText_.reserve(256);
}

void InputSystem::QueuePointerDown(Vector2 screen) { queue_.push_back({Kind::Down, screen}); }
void InputSystem::QueuePointerMove(Vector2 screen) {
    // Only the latest of several moves in a row matters.
    if (!queue_.empty() && queue_.back().kind == Kind::Move) queue_.back().position = screen;
    else queue_.push_back({Kind::Move, screen});
}
void InputSystem::QueuePointerUp(Vector2 screen) { queue_.push_back({Kind::Up, screen}); }
void InputSystem::QueueBack() { queue_.push_back({Kind::Back, {}}); }
void InputSystem::QueueKeyDown(Key key) { queue_.push_back({Kind::KeyDown, {}, key}); }
void InputSystem::QueueKeyUp(Key key) { queue_.push_back({Kind::KeyUp, {}, key}); }
void InputSystem::QueueText(std::string_view text) {
    if (text.empty()) return;
    queue_.push_back({Kind::Text, {}, Key::Unknown, static_cast<std::uint32_t>(text_.size()), static_cast<std::uint32_t>(text.size())});
    text_.append(text);
}
void InputSystem::QueueFocus(bool focused) { queue_.push_back({Kind::Focus, {}, Key::Unknown, focused ? 1u : 0u}); }

void InputSystem::Add(PlayerInput& input) {
    if (std::find(inputs_.begin(), inputs_.end(), &input) == inputs_.end()) inputs_.push_back(&input);
}

void InputSystem::Remove(PlayerInput& input) {
    // Order kept: inputs hear a touch in the order they were switched on.
    auto it = std::find(inputs_.begin(), inputs_.end(), &input);
    if (it != inputs_.end()) inputs_.erase(it);
}

void InputSystem::Touch(Vector2 screen) {
    // Handlers may switch inputs on and off (or destroy them): deliver to those present when the touch came.
    snapshot_.assign(inputs_.begin(), inputs_.end());
    for (PlayerInput* input : snapshot_)
        if (std::find(inputs_.begin(), inputs_.end(), input) != inputs_.end()) input->Touch(screen);
}

void InputSystem::Step(engine::core::World&) {
    if (queue_.empty()) return;
    // Handlers may queue more (a test, a replay); that waits for the next frame.
    handling_.swap(queue_);
    queue_.clear();
    handlingText_.swap(text_);
    text_.clear();
    auto& events = world_.System<engine::ui::EventSystem>();
    auto& keys = world_.System<engine::ui::KeyboardNavigation>();
    for (const Queued& q : handling_) {
        switch (q.kind) {
            case Kind::Down:
                pressed_ = true;
                position_ = q.position;
                keys.PointerUsed();
                events.PointerDown(q.position);
                // A press that a button, toggle, slider or card took is the interface's alone: neither it nor
                // its drag turns the player character.
                pressTaken_ = events.pressed() != nullptr;
                if (!pressTaken_) Touch(q.position);
                break;
            case Kind::Move:
                position_ = q.position;
                if (!pressed_) break;
                events.PointerMove(q.position);
                if (!pressTaken_) Touch(q.position);
                break;
            case Kind::Up:
                position_ = q.position;
                if (!pressed_) break;
                pressed_ = false;
                pressTaken_ = false;
                events.PointerUp(q.position);
                break;
            case Kind::Back:
                if (!keys.Back()) OnBack.Invoke();
                break;
            case Kind::KeyDown:
                held_[static_cast<std::size_t>(q.key)] = true;
                if (!keys.KeyDown(q.key, IsKeyHeld(Key::Control))) OnKeyDown.Invoke(q.key);
                break;
            case Kind::KeyUp:
                held_[static_cast<std::size_t>(q.key)] = false;
                break;
            case Kind::Text:
                keys.Text(std::string_view(handlingText_).substr(q.start, q.length));
                break;
            case Kind::Focus:
                focused_ = q.start != 0;
                // Releases while away never reach us: nothing is held once the focus is back.
                held_.fill(false);
                OnFocusChanged.Invoke(focused_);
                break;
        }
    }
    handling_.clear();
    handlingText_.clear();
}

}  // namespace engine::platform
