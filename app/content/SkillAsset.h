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
// modifier types it uses and nothing else. Besides types and ranges, what a use makes must stay
// bounded at every level: the counts summed over a level's modifiers, the effects one use places, the
// effects alive at once with the cooldown and the effect's life, and the hit before attributes.
// Loading checks everything and throws one ContentError listing every problem, each naming the file,
// the field and what is wrong. The skill's effect template is built in the world's template scene.
class SkillAsset {
public:
    // Bounds that keep a skill one the game can play.
    static constexpr int MAX_LEVELS = 100;
    // Targets, effects per target and projectiles: per modifier and summed over a level.
    static constexpr int MAX_COUNT = 64;
    // Effects one use places (targets times effects per target, or projectiles).
    static constexpr int MAX_EFFECTS_PER_USE = 64;
    // Effects of one skill alive at once: effects per use times the uses within one effect's life.
    static constexpr int MAX_LIVE_EFFECTS = 256;
    static constexpr int MAX_TICKS = 1000;
    // Three frames at 60 frames a second: a skill is used at most once a frame anyway.
    static constexpr double MIN_COOLDOWN = 0.05;
    static constexpr double MAX_DAMAGE_MULTIPLIER = 100.0;
    // Road units per second of a projectile or road follower.
    static constexpr double MAX_EFFECT_SPEED = 1000.0;

    static SkillAsset Load(const std::filesystem::path& file, engine::core::World& world, const DamageTypesAsset& damageTypes);

    const std::shared_ptr<Player::Skill::Model::SkillBase>& Skill() const { return skill; }
    // The kind as the asset names it.
    const std::string& Kind() const { return kind; }
    // The effect template's kind: "area", "strike", "follower" or "projectile".
    const std::string& EffectKind() const { return effectKind; }

private:
    SkillAsset() = default;
    void Read(const AssetNode& root, engine::core::World& world, const DamageTypesAsset& damageTypes);
    // Reads the level table; returns the most effects one use places at any level.
    int ReadLevels(const AssetNode& levels);
    // Builds the effect template; returns how long one effect lasts in seconds, 0 when that depends
    // on the road (a follower) or the effect is broken.
    float ReadEffect(const AssetNode& effect, engine::core::World& world);
    // What a level's modifiers add up to, checked; returns the effects one use places at that level.
    int CheckCounts(const AssetNode& level, const Player::Skill::Model::LevelUp& entry) const;
    // The hit of every level before attributes.
    void CheckHit(const AssetNode& levels) const;

    std::shared_ptr<Player::Skill::Model::SkillBase> skill;
    std::string kind;
    std::string effectKind;
};

}  // namespace Tarvix::App
