#pragma once

#include <filesystem>
#include <memory>
#include <string>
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
// skill name) and one file per skill. Skill names are unique; every reference must name a listed skill,
// so the initial skill is one of the set.
class SkillContent {
public:
    static constexpr const char* DAMAGE_TYPES_FILE = "skills/damage_types.json";
    static constexpr const char* SKILL_SET_FILE = "skills/skill_set.json";
    static constexpr const char* SKILLS_FOLDER = "skills";

    DamageTypesAsset damageTypes;
    // In the order the skill set lists them.
    std::vector<std::shared_ptr<Player::Skill::Model::SkillBase>> skills;
    std::shared_ptr<Player::Skill::Model::SkillConfig> config;

    // Loads everything from the assets folder; broken or missing assets throw one ContentError listing
    // every problem of every file, each naming the file and the field.
    static SkillContent Create(engine::core::World& world);
    // The same from another assets folder.
    static SkillContent Load(const std::filesystem::path& folder, engine::core::World& world);

    // The skill of that name, or null.
    std::shared_ptr<Player::Skill::Model::SkillBase> Find(const std::string& skillName) const;
};

}  // namespace Tarvix::App
