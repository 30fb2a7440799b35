#pragma once

namespace engine::tween {

// How a looping tween begins its next loop: Restart jumps back to the start values, Yoyo plays the
// next loop backwards from where the last one ended.
enum class LoopType { Restart, Yoyo };

}  // namespace engine::tween
