#pragma once

#include <vector>

#include "tarvix/Player/Skill/Model/LevelModifier.h"

namespace Tarvix::Player::Skill::Model {

// The modifiers that hold at one skill level: absolute values at that level, not increments.
struct LevelUp {
    std::vector<LevelModifier> modifiersForTheLevel;
};

}  // namespace Tarvix::Player::Skill::Model
