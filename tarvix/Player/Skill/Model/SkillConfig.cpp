/*
 * Filters the per-stage skill list; the returned pointers share ownership of the same skill
 * objects, so their level and cooldown are shared too.
 */
#include "tarvix/Player/Skill/Model/SkillConfig.h"

namespace Tarvix::Player::Skill::Model {

std::vector<std::shared_ptr<SkillBase>> SkillConfig::GetUnlockedSkills(int stage) const {
    std::vector<std::shared_ptr<SkillBase>> unlocked;
    for (const SkillPerStage& entry : skillsPerStage)
        if (entry.stage <= stage && entry.skill) unlocked.push_back(entry.skill);
    return unlocked;
}

}  // namespace Tarvix::Player::Skill::Model
