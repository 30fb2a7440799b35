#pragma once

#include <cstdint>

#include "tarvix/Player/Skill/Enum/SkillTargetType.h"
#include "tarvix/Player/Skill/Model/SkillBase.h"
#include "tarvix/Player/Skill/Model/TargetSelector.h"

namespace Tarvix {

// A skill that attaches its effects to chosen body parts of the serpent: targetAmount targets, each
// struck by numberOfInstances effects. With no visible segment a use spends its cooldown without effect.
class SkillTarget : public Player::Skill::Model::SkillBase {
public:
    Player::Skill::Enum::SkillTargetType skillTargetType = Player::Skill::Enum::SkillTargetType::Random;
    bool isTargetFromTheSameSegment = false;
    std::int32_t targetAmount = 1;
    std::int32_t numberOfInstances = 1;

    // Also takes the scene's serpent for the targeting.
    void ResetSkill() override;
    void UseSkill(engine::core::GameObject& caster) override;
    void LevelUpSkill() override;

private:
    TargetSelector targetSelector;
};

}  // namespace Tarvix
