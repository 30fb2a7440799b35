#pragma once

#include "tarvix/Player/Skill/Model/SkillBase.h"

namespace Tarvix {

// A skill whose effect appears at the player character's feet, its damage scaled by the level's multiplier.
class SkillAtPlayerLocation : public Player::Skill::Model::SkillBase {
public:
    float damageMultiplier = 1.0f;

    void UseSkill(engine::core::GameObject& caster) override;
    void LevelUpSkill() override;
};

}  // namespace Tarvix
