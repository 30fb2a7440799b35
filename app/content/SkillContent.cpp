#include "app/content/SkillContent.h"

#include "app/content/AssetFile.h"
#include "app/content/AssetNode.h"
#include "app/content/AssetsFolder.h"
#include "app/content/SkillAsset.h"

namespace Tarvix::App {

SkillContent SkillContent::Create(engine::core::World& world) {
    SkillContent content{DamageTypesAsset::Load(AssetsFolder::File(DAMAGE_TYPES_FILE)), {}, nullptr};
    AssetFile set(AssetsFolder::File(SKILL_SET_FILE));
    AssetNode root = set.Root();
    root.ExpectObject({"skills", "initialSkill", "skillsPerStage"});
    AssetNode list = root.Field("skills");
    std::vector<AssetNode> files = list.Elements();
    if (files.empty()) list.Fail("must list at least one skill");
    for (const AssetNode& entry : files) {
        const std::string name = entry.Name();
        // Only files of the skills folder itself: a path may not lead elsewhere.
        if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos || name == "." || name == "..")
            entry.Fail("must be a file name in the skills folder, not \"" + name + "\"");
        SkillAsset skill = SkillAsset::Load(AssetsFolder::File(std::filesystem::path(SKILLS_FOLDER) / name), world,
                                            content.damageTypes);
        if (content.Find(skill.Skill()->skillName))
            entry.Fail("names the skill \"" + skill.Skill()->skillName + "\" a second time");
        content.skills.push_back(skill.Skill());
    }
    auto named = [&content](const AssetNode& reference) {
        const std::string name = reference.String();
        std::shared_ptr<Player::Skill::Model::SkillBase> skill = content.Find(name);
        if (!skill) reference.Fail("no listed skill is named \"" + name + "\"");
        return skill;
    };
    auto config = std::make_shared<Player::Skill::Model::SkillConfig>();
    config->initialSkill = named(root.Field("initialSkill"));
    for (const AssetNode& entry : root.Field("skillsPerStage").Elements()) {
        entry.ExpectObject({"stage", "skill"});
        Player::Skill::Model::SkillPerStage unlock;
        unlock.stage = entry.Field("stage").Int(1);
        unlock.skill = named(entry.Field("skill"));
        config->skillsPerStage.push_back(unlock);
    }
    content.config = std::move(config);
    return content;
}

std::shared_ptr<Player::Skill::Model::SkillBase> SkillContent::Find(const std::string& skillName) const {
    for (const auto& skill : skills)
        if (skill->skillName == skillName) return skill;
    return nullptr;
}

}  // namespace Tarvix::App
