/*
 * Adds up a level's modifiers of one type, so repeated entries accumulate.
 */
#include "tarvix/Player/Skill/Model/LevelModifier.h"

namespace Tarvix::Player::Skill::Model {

float LevelModifier::GetValueByType(Enum::LevelModifierType type, const std::vector<LevelModifier>& modifiers) {
    // Tells a listed sum of 0, which is returned as 0, from no entry.
    bool found = false;
    float sum = 0.0f;
    for (const LevelModifier& modifier : modifiers) {
        if (modifier.Type != type) continue;
        found = true;
        sum += modifier.Value;
    }
    return found ? sum : DEFAULT_VALUE;
}

}  // namespace Tarvix::Player::Skill::Model
