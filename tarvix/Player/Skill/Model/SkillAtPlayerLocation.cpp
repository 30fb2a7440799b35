/*
 * Places one effect at the caster's position, with the use's damage scaled by the level's
 * multiplier.
 */
#include "tarvix/Player/Skill/Model/SkillAtPlayerLocation.h"

namespace Tarvix {

using Player::Skill::Enum::LevelModifierType;
using Player::Skill::Model::LevelModifier;

void SkillAtPlayerLocation::UseSkill(engine::core::GameObject& caster) {
    SkillBase::UseSkill(caster);
    damageResult.AdjustDamageByMultiplier(damageMultiplier);
    // Without a template the base use and the scaling still run, but no effect is placed.
    if (engine::core::GameObject* effect = skillTemplate.get())
        GetObjectFromPool(*effect, caster.transform().position(), engine::math::Quaternion::identity());
}

void SkillAtPlayerLocation::LevelUpSkill() {
    SkillBase::LevelUpSkill();
    // Replaces the old multiplier; a level without a Damage modifier sets it to 1.
    damageMultiplier = LevelModifier::GetValueByType(LevelModifierType::Damage, GetModifiersForLevel(skillLevel));
}

}  // namespace Tarvix
