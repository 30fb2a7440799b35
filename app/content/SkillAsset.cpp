#include "app/content/SkillAsset.h"

#include <algorithm>
#include <vector>

#include "app/content/AssetFile.h"
#include "app/content/AssetNode.h"
#include "app/scenes/EffectTemplates.h"
#include "tarvix/Player/Skill/Model/SkillAtPlayerLocation.h"
#include "tarvix/Player/Skill/Model/SkillAtRandomPathPosition.h"
#include "tarvix/Player/Skill/Model/SkillProjectile.h"
#include "tarvix/Player/Skill/Model/SkillTarget.h"

namespace Tarvix::App {

using Player::Skill::Enum::LevelModifierType;
using Player::Skill::Enum::SkillTargetType;
using Player::Skill::Model::LevelModifier;
using Player::Skill::Model::LevelUp;
using Player::Skill::Model::SkillBase;

namespace {

// What each kind is made of: its class, the effect templates it can place, the modifier types it reads.
struct KindRules {
    const char* name;
    std::vector<std::string> effects;
    std::vector<std::string> modifiers;
};

const std::vector<KindRules>& Kinds() {
    static const std::vector<KindRules> kinds = {
        {"atPlayerLocation", {"area", "follower"}, {"damage"}},
        {"atRandomPathPosition", {"area"}, {"damage"}},
        {"target", {"strike"}, {"target", "numberOfInstances"}},
        {"projectile", {"projectile"}, {"numberOfInstances"}},
    };
    return kinds;
}

std::string List(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

const KindRules& RulesOf(const AssetNode& node) {
    const std::string kind = node.String();
    std::vector<std::string> known;
    for (const KindRules& rules : Kinds()) {
        if (kind == rules.name) return rules;
        known.emplace_back(rules.name);
    }
    node.Fail("unknown skill kind \"" + kind + "\" (known: " + List(known) + ")");
}

std::shared_ptr<SkillBase> MakeSkill(const std::string& kind) {
    if (kind == "atPlayerLocation") return std::make_shared<SkillAtPlayerLocation>();
    if (kind == "atRandomPathPosition") return std::make_shared<Player::Skill::Model::SkillAtRandomPathPosition>();
    if (kind == "target") return std::make_shared<SkillTarget>();
    return std::make_shared<Player::Skill::Model::SkillProjectile>();
}

LevelModifierType ModifierType(const std::string& name) {
    if (name == "target") return LevelModifierType::Target;
    if (name == "numberOfInstances") return LevelModifierType::NumberOfInstances;
    return LevelModifierType::Damage;
}

engine::math::Vector3 ReadVector(const AssetNode& node) {
    std::vector<AssetNode> axes = node.Elements();
    if (axes.size() != 3) node.Fail("must be [x, y, z]");
    return {axes[0].Float(-1000.0, 1000.0), axes[1].Float(-1000.0, 1000.0), axes[2].Float(-1000.0, 1000.0)};
}

SkillTargetType ReadTargetType(const AssetNode& node) {
    const std::string type = node.String();
    if (type == "random") return SkillTargetType::Random;
    if (type == "closest") return SkillTargetType::Closest;
    if (type == "furthest") return SkillTargetType::Furthest;
    node.Fail("unknown target type \"" + type + "\" (known: random, closest, furthest)");
}

}  // namespace

SkillAsset SkillAsset::Load(const std::filesystem::path& file, engine::core::World& world, const DamageTypesAsset& damageTypes) {
    AssetFile asset(file);
    AssetNode root = asset.Root();
    const KindRules& rules = RulesOf(root.Field("kind"));
    const bool targeted = std::string(rules.name) == "target";
    if (targeted)
        root.ExpectObject({"kind", "skillName", "description", "icon", "baseDamage", "cooldown", "damageType", "targeting",
                           "levels", "effect"});
    else
        root.ExpectObject({"kind", "skillName", "description", "icon", "baseDamage", "cooldown", "damageType", "levels", "effect"});

    SkillAsset loaded;
    loaded.kind = rules.name;
    loaded.skill = MakeSkill(loaded.kind);
    SkillBase& skill = *loaded.skill;
    skill.skillName = root.Field("skillName").Name();
    skill.description = root.Field("description").String();
    skill.icon.name = root.Field("icon").String();
    skill.baseDamage = root.Field("baseDamage").Int(0, 1000000000);
    // A cooldown of 0 would use the skill every frame.
    skill.cooldown = root.Field("cooldown").Float(0.05, 3600.0);
    AssetNode typeNode = root.Field("damageType");
    skill.damageTypeStrategy = damageTypes.Find(typeNode.String());
    if (!skill.damageTypeStrategy)
        typeNode.Fail("unknown damage type \"" + typeNode.String() + "\" (known: " + DamageTypesAsset::KnownNames() + ")");
    if (targeted) {
        AssetNode targeting = root.Field("targeting");
        targeting.ExpectObject({"type", "sameSegment"});
        auto& target = static_cast<SkillTarget&>(skill);
        target.skillTargetType = ReadTargetType(targeting.Field("type"));
        target.isTargetFromTheSameSegment = targeting.Field("sameSegment").Bool();
    }
    loaded.ReadLevels(root.Field("levels"));
    loaded.ReadEffect(root.Field("effect"), world);
    return loaded;
}

void SkillAsset::ReadLevels(const AssetNode& levels) {
    const KindRules& rules = *std::find_if(Kinds().begin(), Kinds().end(), [this](const KindRules& r) { return kind == r.name; });
    std::vector<AssetNode> entries = levels.Elements();
    if (entries.empty()) levels.Fail("must list at least one level");
    if (entries.size() > static_cast<std::size_t>(MAX_LEVELS)) levels.Fail("must list at most " + std::to_string(MAX_LEVELS) + " levels");
    skill->levelModifiers.clear();
    for (const AssetNode& level : entries) {
        LevelUp entry;
        for (const AssetNode& modifier : level.Elements()) {
            modifier.ExpectObject({"type", "value"});
            AssetNode typeNode = modifier.Field("type");
            const std::string type = typeNode.String();
            if (std::find(rules.modifiers.begin(), rules.modifiers.end(), type) == rules.modifiers.end())
                typeNode.Fail("a " + kind + " skill reads no \"" + type + "\" modifier (it reads: " + List(rules.modifiers) + ")");
            LevelModifier read;
            read.Type = ModifierType(type);
            // Counts are whole numbers of at least one; a multiplier is any positive factor.
            read.Value = read.Type == LevelModifierType::Damage ? modifier.Field("value").PositiveFloat()
                                                                : static_cast<float>(modifier.Field("value").Int(1, MAX_COUNT));
            entry.modifiersForTheLevel.push_back(read);
        }
        skill->levelModifiers.push_back(std::move(entry));
    }
}

void SkillAsset::ReadEffect(const AssetNode& effect, engine::core::World& world) {
    const KindRules& rules = *std::find_if(Kinds().begin(), Kinds().end(), [this](const KindRules& r) { return kind == r.name; });
    AssetNode templateNode = effect.Field("template");
    effectKind = templateNode.String();
    if (std::find(rules.effects.begin(), rules.effects.end(), effectKind) == rules.effects.end())
        templateNode.Fail("a " + kind + " skill places no \"" + effectKind + "\" effect (it places: " + List(rules.effects) + ")");
    const std::string name = skill->skillName;
    engine::core::GameObject* made = nullptr;
    if (effectKind == "area") {
        effect.ExpectObject({"template", "tickAmount", "tickInterval", "radius", "color"});
        EffectTemplates::AreaSettings s;
        s.tickAmount = effect.Field("tickAmount").Int(1, MAX_TICKS);
        s.tickInterval = effect.Field("tickInterval").Float(0.05, 3600.0);
        s.radius = effect.Field("radius").Float(0.1, 100.0);
        made = &EffectTemplates::Area(world, name, s, effect.Field("color").Colour());
    } else if (effectKind == "strike") {
        effect.ExpectObject({"template", "tickAmount", "tickInterval", "durationAfterFinish", "vfxOffset", "burstDuration", "color"});
        EffectTemplates::StrikeSettings s;
        s.tickAmount = effect.Field("tickAmount").Int(1, MAX_TICKS);
        s.tickInterval = effect.Field("tickInterval").Float(0.05, 3600.0);
        s.durationAfterFinish = effect.Field("durationAfterFinish").Float(0.0, 3600.0);
        s.vfxOffset = ReadVector(effect.Field("vfxOffset"));
        s.burstDuration = effect.Field("burstDuration").Float(0.05, 60.0);
        made = &EffectTemplates::Strike(world, name, s, effect.Field("color").Colour());
    } else if (effectKind == "follower") {
        effect.ExpectObject({"template", "speed", "bodyPartLimit", "radius", "color"});
        EffectTemplates::FollowerSettings s;
        s.speed = effect.Field("speed").Float(0.1, 1000.0);
        s.bodyPartLimit = effect.Field("bodyPartLimit").Int(0, 100000);
        s.radius = effect.Field("radius").Float(0.05, 100.0);
        made = &EffectTemplates::Follower(world, name, s, effect.Field("color").Colour());
    } else {
        effect.ExpectObject({"template", "speed", "lifeTime", "radius", "burstDuration", "color"});
        EffectTemplates::ProjectileSettings s;
        s.speed = effect.Field("speed").Float(0.1, 1000.0);
        s.lifeTime = effect.Field("lifeTime").Float(0.05, 600.0);
        s.radius = effect.Field("radius").Float(0.05, 100.0);
        s.burstDuration = effect.Field("burstDuration").Float(0.05, 60.0);
        made = &EffectTemplates::Projectile(world, name, s, effect.Field("color").Colour());
    }
    skill->skillTemplate.Reset(made);
}

}  // namespace Tarvix::App
