#pragma once

namespace engine::path {

// What a distance outside [0, length] means: wrap around, go back and forth, or clamp to the nearest end.
enum class EndOfPathInstruction { Loop, Reverse, Stop };

}  // namespace engine::path
