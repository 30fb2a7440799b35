#pragma once

#include <memory>
#include <vector>

#include "tarvix/Player/Skill/Model/SkillBase.h"
#include "tarvix/Player/Skill/Model/SkillPerStage.h"

namespace Tarvix::Player::Skill::Model {

// The skill set of the game: the skill every stage starts with, and the skills unlocked stage by stage.
class SkillConfig {
public:
    std::shared_ptr<SkillBase> initialSkill;
    std::vector<SkillPerStage> skillsPerStage;

    const std::shared_ptr<SkillBase>& GetInitialSkill() const { return initialSkill; }
    // The skills of every entry whose stage is at most `stage`, in list order (an entry listed twice
    // comes twice); unset entries are left out.
    std::vector<std::shared_ptr<SkillBase>> GetUnlockedSkills(int stage) const;
};

}  // namespace Tarvix::Player::Skill::Model
