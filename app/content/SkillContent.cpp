#include "app/content/SkillContent.h"

#include <fstream>
#include <optional>
#include <set>

#include "app/content/AssetFile.h"
#include "app/content/AssetNode.h"
#include "app/content/AssetProblems.h"
#include "app/content/AssetsFolder.h"
#include "app/content/SkillAsset.h"

namespace Tarvix::App {

namespace {

// The name a skill file gives itself when the file itself cannot be used, so that the references to it
// are not reported as well.
std::optional<std::string> DeclaredName(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
    if (!document.is_object()) return std::nullopt;
    auto name = document.find("skillName");
    if (name == document.end() || !name->is_string()) return std::nullopt;
    return name->get<std::string>();
}

}  // namespace

SkillContent SkillContent::Create(engine::core::World& world) { return Load(AssetsFolder::Path(), world); }

SkillContent SkillContent::Load(const std::filesystem::path& folder, engine::core::World& world) {
    AssetProblems problems;
    SkillContent content;
    // Without the damage types the skills are still read: each then only checks its type's name.
    problems.Collect([&] { content.damageTypes = DamageTypesAsset::Load(folder / DAMAGE_TYPES_FILE); });
    problems.Collect([&] {
        AssetFile set(folder / SKILL_SET_FILE, problems);
        AssetNode root = set.Root();
        root.ExpectObject({"skills", "initialSkill", "skillsPerStage"});
        AssetNode list = root.Field("skills");
        std::vector<AssetNode> files = list.Elements();
        if (files.empty()) list.Report("must list at least one skill");
        // The names of listed skills whose files cannot be used, and whether some listed skill is not
        // known at all: a reference to one of them is no new problem.
        std::set<std::string> broken;
        bool everySkillKnown = !files.empty();
        for (const AssetNode& entry : files) {
            const std::string name = entry.Name();
            if (entry.HasProblems()) {
                everySkillKnown = false;
                continue;
            }
            // Only files of the skills folder itself: a path may not lead elsewhere.
            if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos || name == "." || name == "..") {
                entry.Report("must be a file name in the skills folder, not \"" + name + "\"");
                everySkillKnown = false;
                continue;
            }
            const std::filesystem::path file = folder / SKILLS_FOLDER / name;
            bool read = problems.Collect([&] {
                SkillAsset skill = SkillAsset::Load(file, world, content.damageTypes);
                if (content.Find(skill.Skill()->skillName)) {
                    entry.Report("names the skill \"" + skill.Skill()->skillName + "\" a second time");
                    everySkillKnown = false;  // the entry may have been meant for another skill
                } else
                    content.skills.push_back(skill.Skill());
            });
            if (read) continue;
            if (std::optional<std::string> declared = DeclaredName(file)) broken.insert(*declared);
            else everySkillKnown = false;
        }
        auto named = [&](const AssetNode& reference) -> std::shared_ptr<Player::Skill::Model::SkillBase> {
            const std::string name = reference.String();
            std::shared_ptr<Player::Skill::Model::SkillBase> skill = content.Find(name);
            if (!skill && everySkillKnown && !broken.count(name)) reference.Report("no listed skill is named \"" + name + "\"");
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
    });
    problems.ThrowIfAny();
    return content;
}

std::shared_ptr<Player::Skill::Model::SkillBase> SkillContent::Find(const std::string& skillName) const {
    for (const auto& skill : skills)
        if (skill->skillName == skillName) return skill;
    return nullptr;
}

}  // namespace Tarvix::App
