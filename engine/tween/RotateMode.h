#pragma once

namespace engine::tween {

// How a rotation tween given in Euler degrees turns. Fast takes the shortest way to the end
// orientation (350° to 10° passes 0°); FastBeyond360 moves each angle literally from its start to
// the given value, so 0° to 360° is a whole turn.
enum class RotateMode { Fast, FastBeyond360 };

}  // namespace engine::tween
