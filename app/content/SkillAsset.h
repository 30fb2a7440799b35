#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/content/DamageTypesAsset.h"
#include "engine/core/GameObject.h"
#include "tarvix/Player/Skill/Model/SkillBase.h"

namespace engine::core {
class World;
}

namespace Tarvix::App {

class AssetNode;

// One skill's data asset: its kind ("atPlayerLocation", "atRandomPathPosition", "target" or "projectile"),
// card texts and icon, base damage, cooldown, damage type, the targeting of a target skill, its level
// table (each level an array of modifiers {"type", "value"} giving the values at that level), and its
// effect ("template" with that template's settings and colour). Each kind takes the effects and
// modifier types it uses and nothing else; a broken asset throws ContentError naming the file, the
// field and what is wrong. The skill's effect template is built in the world's template scene.
class SkillAsset {
public:
    // Bounds that keep a skill one the game can play.
    static constexpr int MAX_LEVELS = 100;
    static constexpr int MAX_COUNT = 64;
    static constexpr int MAX_TICKS = 1000;

    static SkillAsset Load(const std::filesystem::path& file, engine::core::World& world, const DamageTypesAsset& damageTypes);

    const std::shared_ptr<Player::Skill::Model::SkillBase>& Skill() const { return skill; }
    // The kind as the asset names it.
    const std::string& Kind() const { return kind; }
    // The effect template's kind: "area", "strike", "follower" or "projectile".
    const std::string& EffectKind() const { return effectKind; }

private:
    SkillAsset() = default;
    void ReadLevels(const AssetNode& levels);
    void ReadEffect(const AssetNode& effect, engine::core::World& world);

    std::shared_ptr<Player::Skill::Model::SkillBase> skill;
    std::string kind;
    std::string effectKind;
};

}  // namespace Tarvix::App
