#pragma once

#include <cstdint>

namespace engine::platform {

// The keys the game listens to, whatever the keyboard's layout calls them (letters by what they type).
enum class Key : std::uint8_t {
    Unknown,
    Space,
    Enter,
    Escape,
    Backspace,
    Delete,
    Tab,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    Control,
    A,
    C,
    D,
    R,
    V,
    Digit1,
    Digit2,
    Digit3,
};

}  // namespace engine::platform
