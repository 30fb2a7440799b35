#pragma once

namespace engine::core {

// Where a world system runs within a frame:
// input → physics → Update → calls and routines → LateUpdate → tweens → end of frame → destruction → render.
enum class FramePhase { Input, Physics, Tweens, Render };

}  // namespace engine::core
