#pragma once

#include <cstdint>

namespace Tarvix::Player::Skill::Enum {

// What a level modifier sets.
enum class LevelModifierType : std::int32_t {
    // Number of targets of a targeted skill.
    Target = 0,
    // Damage multiplier of an area skill.
    Damage = 1,
    // Effects per target, or projectiles per use.
    NumberOfInstances = 2,
};

}  // namespace Tarvix::Player::Skill::Enum
