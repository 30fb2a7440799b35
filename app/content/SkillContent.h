#pragma once

#include <memory>
#include <vector>

#include "app/content/DamageTypesAsset.h"
#include "tarvix/Player/Skill/Model/SkillBase.h"
#include "tarvix/Player/Skill/Model/SkillConfig.h"

namespace engine::core {
class World;
}

namespace Tarvix::App {

// The game's skills, from the skills folder of the assets: the damage types (skills/damage_types.json),
// the skill set (skills/skill_set.json: the skill files, the initial skill and the unlocks per stage, by
// skill name) and one file per skill. Skill names are unique; every reference must name a listed skill.
class SkillContent {
public:
    static constexpr const char* DAMAGE_TYPES_FILE = "skills/damage_types.json";
    static constexpr const char* SKILL_SET_FILE = "skills/skill_set.json";
    static constexpr const char* SKILLS_FOLDER = "skills";

    DamageTypesAsset damageTypes;
    // In the order the skill set lists them.
    std::vector<std::shared_ptr<Player::Skill::Model::SkillBase>> skills;
    std::shared_ptr<Player::Skill::Model::SkillConfig> config;

    // Loads everything; a broken or missing asset throws ContentError naming the file and the field.
    static SkillContent Create(engine::core::World& world);

    // The skill of that name, or null.
    std::shared_ptr<Player::Skill::Model::SkillBase> Find(const std::string& skillName) const;
};

}  // namespace Tarvix::App
