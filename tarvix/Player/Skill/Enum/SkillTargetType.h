#pragma once

#include <cstdint>

namespace Tarvix::Player::Skill::Enum {

// Which visible segment a targeted skill picks.
enum class SkillTargetType : std::int32_t {
    Random = 0,
    // The rearmost one (least distance travelled).
    Closest = 1,
    // The one nearest the player character (most distance travelled).
    Furthest = 2,
};

}  // namespace Tarvix::Player::Skill::Enum
