#pragma once

#include <vector>

#include "tarvix/Player/Skill/Enum/LevelModifierType.h"

namespace Tarvix::Player::Skill::Model {

// One value a skill level sets.
class LevelModifier {
public:
    // What a level says when it lists no modifier of a type.
    static constexpr float DEFAULT_VALUE = 1.0f;

    Enum::LevelModifierType Type = Enum::LevelModifierType::Damage;
    float Value = DEFAULT_VALUE;

    // The sum of the values of the modifiers of `type`, or DEFAULT_VALUE when there is none.
    static float GetValueByType(Enum::LevelModifierType type, const std::vector<LevelModifier>& modifiers);
};

}  // namespace Tarvix::Player::Skill::Model
