/*
 * Builds one skill from its JSON asset and gathers the problems so that one load can name them
 * together. Read settles the kind first, because its row in a small table decides which effects
 * and modifier types are allowed, and creates the matching skill object. The level table is then
 * read into that object, the hit is checked against it, and the effect template is built. The
 * effects of one use, the life of one effect and the cooldown meet in a last check of how many
 * effects can be alive at once. Report lets reading go on; Fail ends it.
 */
#include "app/content/SkillAsset.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include <spdlog/fmt/fmt.h>

#include "app/content/AssetFile.h"
#include "app/content/AssetNode.h"
#include "app/content/AssetProblems.h"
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
    // The word the asset uses for the kind, which the code also compares with to choose a class.
    const char* name;
    std::vector<std::string> effects;
    std::vector<std::string> modifiers;
};

// Built on the first call and kept until the program ends, so the references that RulesOf returns
// stay valid.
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

// Finds the row for the kind the asset names. An unknown kind ends the read through Fail, since no
// other field could be judged without a row; that is also why nothing is returned after it.
const KindRules& RulesOf(const AssetNode& node) {
    const std::string kind = node.String();
    std::vector<std::string> known;
    for (const KindRules& rules : Kinds()) {
        if (kind == rules.name) return rules;
        known.emplace_back(rules.name);
    }
    node.Fail("unknown skill kind \"" + kind + "\" (known: " + List(known) + ")");
}

// Expects a kind that RulesOf has accepted: whatever is not one of the three names tested becomes
// a projectile skill. A new row in Kinds() needs a branch here too.
std::shared_ptr<SkillBase> MakeSkill(const std::string& kind) {
    if (kind == "atPlayerLocation") return std::make_shared<SkillAtPlayerLocation>();
    if (kind == "atRandomPathPosition") return std::make_shared<Player::Skill::Model::SkillAtRandomPathPosition>();
    if (kind == "target") return std::make_shared<SkillTarget>();
    return std::make_shared<Player::Skill::Model::SkillProjectile>();
}

// Expects a name already found in the kind's modifier list, because any other text comes out as
// Damage.
LevelModifierType ModifierType(const std::string& name) {
    if (name == "target") return LevelModifierType::Target;
    if (name == "numberOfInstances") return LevelModifierType::NumberOfInstances;
    return LevelModifierType::Damage;
}

// Needs exactly three numbers, each from -1000 to 1000. On a wrong length it reports and returns
// zero so that the remaining fields are still read; the report makes the load throw later, so that
// zero never reaches a usable skill. A node that already has a problem gets no second message
// about its length.
engine::math::Vector3 ReadVector(const AssetNode& node) {
    std::vector<AssetNode> axes = node.Elements();
    if (axes.size() != 3) {
        if (!node.HasProblems()) node.Report("must be [x, y, z]");
        return engine::math::Vector3::zero();
    }
    return {axes[0].Float(-1000.0, 1000.0), axes[1].Float(-1000.0, 1000.0), axes[2].Float(-1000.0, 1000.0)};
}

// Random after an unknown name is only a filler that lets reading go on; the report already dooms
// the load.
SkillTargetType ReadTargetType(const AssetNode& node) {
    const std::string type = node.String();
    if (type == "random") return SkillTargetType::Random;
    if (type == "closest") return SkillTargetType::Closest;
    if (type == "furthest") return SkillTargetType::Furthest;
    node.Report("unknown target type \"" + type + "\" (known: random, closest, furthest)");
    return SkillTargetType::Random;
}

// Used in messages only: {:g} drops trailing zeros, so 2.5 gives "2.5 s" and 3.0 gives "3 s".
std::string Seconds(float seconds) { return fmt::format("{:g} s", seconds); }

}  // namespace

// The file and its nodes write to the shared problem list, and Collect also takes in an error that
// ends the read early. ThrowIfAny must come before the return, because after a problem the asset
// may hold filler values or lack its skill.
SkillAsset SkillAsset::Load(const std::filesystem::path& file, engine::core::World& world, const DamageTypesAsset& damageTypes) {
    AssetProblems problems;
    SkillAsset loaded;
    problems.Collect([&] {
        AssetFile asset(file, problems);
        loaded.Read(asset.Root(), world, damageTypes);
    });
    problems.ThrowIfAny();
    return loaded;
}

void SkillAsset::Read(const AssetNode& root, engine::core::World& world, const DamageTypesAsset& damageTypes) {
    // The kind decides every other field, so nothing more is read without it.
    const KindRules& rules = RulesOf(root.Field("kind"));
    // Only a target skill may have a "targeting" field, so the two kinds of object get different
    // field lists.
    const bool targeted = std::string(rules.name) == "target";
    if (targeted)
        root.ExpectObject({"kind", "skillName", "description", "icon", "baseDamage", "cooldown", "damageType", "targeting",
                           "levels", "effect"});
    else
        root.ExpectObject({"kind", "skillName", "description", "icon", "baseDamage", "cooldown", "damageType", "levels", "effect"});

    kind = rules.name;
    // Both members must be set before the helpers below run: ReadLevels and ReadEffect look up
    // their rules by kind, and they and CheckHit work on the skill object.
    skill = MakeSkill(kind);
    SkillBase& base = *skill;
    base.skillName = root.Field("skillName").Name();
    base.description = root.Field("description").String();
    base.icon.name = root.Field("icon").String();
    // This node, like the cooldown and level nodes, is kept so that later checks can ask whether
    // it was read without problems and attach their own report to it.
    AssetNode damageNode = root.Field("baseDamage");
    base.baseDamage = damageNode.Int(0, 1000000000);
    AssetNode cooldownNode = root.Field("cooldown");
    // A cooldown of 0 would use the skill every frame.
    base.cooldown = cooldownNode.Float(MIN_COOLDOWN, 3600.0);
    AssetNode typeNode = root.Field("damageType");
    const std::string typeName = typeNode.String();
    base.damageTypeStrategy = damageTypes.Find(typeName);
    // A known name that the damage types lack means their own file is broken, and says so itself.
    if (!base.damageTypeStrategy && !typeNode.HasProblems() && !DamageTypesAsset::IsKnown(typeName))
        typeNode.Report("unknown damage type \"" + typeName + "\" (known: " + DamageTypesAsset::KnownNames() + ")");
    if (targeted) {
        AssetNode targeting = root.Field("targeting");
        targeting.ExpectObject({"type", "sameSegment"});
        // The cast holds because MakeSkill creates a SkillTarget for the kind "target", the one
        // case that gets here.
        auto& target = static_cast<SkillTarget&>(base);
        target.skillTargetType = ReadTargetType(targeting.Field("type"));
        target.isTargetFromTheSameSegment = targeting.Field("sameSegment").Bool();
    }
    AssetNode levelsNode = root.Field("levels");
    // Has to run before CheckHit, which reads the multipliers this call stores in the skill. The
    // hit is checked only if both of its factors were read without problems, as a filler value
    // would give a misleading number.
    const int effectsPerUse = ReadLevels(levelsNode);
    if (!damageNode.HasProblems() && !levelsNode.HasProblems()) CheckHit(levelsNode);
    // Comes after skillName is set, since the template is built under that name.
    const float life = ReadEffect(root.Field("effect"), world);

    // Uses follow one another every cooldown at the least (attack speed only shortens it further, and
    // a skill is still used at most once a frame); each leaves its effects for their life.
    if (life > 0.0f && effectsPerUse > 0 && !cooldownNode.HasProblems()) {
        // Rounded up because a use that has begun still counts. With a life of 2.5 s and a
        // cooldown of 1 s, the uses at 0, 1 and 2 s overlap, so 3 count. A life of 3 s, a cooldown
        // of 0.5 s and 64 effects a use give 6 * 64 = 384, above the limit of 256.
        const double uses = std::ceil(static_cast<double>(life) / base.cooldown);
        const double alive = uses * effectsPerUse;
        if (alive > MAX_LIVE_EFFECTS)
            cooldownNode.Report(fmt::format("keeps up to {} effects alive at once ({} a use, each lasting {}); a skill may keep "
                                            "at most {}",
                                            alive, effectsPerUse, Seconds(life), MAX_LIVE_EFFECTS));
    }
}

// Turns each level into a list of modifiers and returns the largest number of effects a use places
// at a level that passed its checks, or 0 if none did. A wrong number of levels is reported but
// the entries are still read, so their own problems show up in the same load.
int SkillAsset::ReadLevels(const AssetNode& levels) {
    // Dereferenced without a test for the end, which relies on kind having been copied from a row
    // of this table.
    const KindRules& rules = *std::find_if(Kinds().begin(), Kinds().end(), [this](const KindRules& r) { return kind == r.name; });
    std::vector<AssetNode> entries = levels.Elements();
    if (entries.empty()) levels.Report("must list at least one level");
    if (entries.size() > static_cast<std::size_t>(MAX_LEVELS)) levels.Report("must list at most " + std::to_string(MAX_LEVELS) + " levels");
    skill->levelModifiers.clear();
    int mostEffects = 0;
    for (const AssetNode& level : entries) {
        LevelUp entry;
        // Turns false once a modifier is refused or its value is broken. The level's sums would
        // then be incomplete, so CheckCounts is skipped for it.
        bool countsRead = true;
        for (const AssetNode& modifier : level.Elements()) {
            modifier.ExpectObject({"type", "value"});
            AssetNode typeNode = modifier.Field("type");
            const std::string type = typeNode.String();
            // Must come before ModifierType, which would take an unknown name for Damage.
            if (std::find(rules.modifiers.begin(), rules.modifiers.end(), type) == rules.modifiers.end()) {
                if (!typeNode.HasProblems())
                    typeNode.Report("a " + kind + " skill reads no \"" + type + "\" modifier (it reads: " + List(rules.modifiers) + ")");
                countsRead = false;
                continue;
            }
            LevelModifier read;
            read.Type = ModifierType(type);
            AssetNode valueNode = modifier.Field("value");
            // Counts are whole numbers of at least one; a multiplier is any positive factor.
            read.Value = read.Type == LevelModifierType::Damage ? valueNode.PositiveFloat(MAX_DAMAGE_MULTIPLIER)
                                                                : static_cast<float>(valueNode.Int(1, MAX_COUNT));
            countsRead = countsRead && !valueNode.HasProblems();
            entry.modifiersForTheLevel.push_back(read);
        }
        if (countsRead && !level.HasProblems()) {
            const int effects = CheckCounts(level, entry);
            // A level already refused for its counts says nothing more through the effects alive.
            if (!level.HasProblems()) mostEffects = std::max(mostEffects, effects);
        }
        // Stored even when the level was refused, so that index i here stays the i-th entry of the
        // file; CheckHit pairs the two by index.
        skill->levelModifiers.push_back(std::move(entry));
    }
    return mostEffects;
}

// Limits on single modifiers are not enough, because a level may repeat a type: two "target"
// modifiers of 40 each pass the limit of 64 alone but add up to 80. The sums are therefore checked
// again here, and then the number of effects they lead to.
int SkillAsset::CheckCounts(const AssetNode& level, const LevelUp& entry) const {
    // A level's values are the sums of its modifiers of each type, as the skill reads them.
    auto sum = [&entry](LevelModifierType type) {
        return static_cast<double>(LevelModifier::GetValueByType(type, entry.modifiersForTheLevel));
    };
    const double damage = sum(LevelModifierType::Damage);
    const double targets = sum(LevelModifierType::Target);
    const double instances = sum(LevelModifierType::NumberOfInstances);
    if (damage > MAX_DAMAGE_MULTIPLIER)
        level.Report(fmt::format("multiplies the damage by {:g} in all; at most {:g}", damage, MAX_DAMAGE_MULTIPLIER));
    for (const auto& [count, what] : {std::pair{targets, "targets"}, std::pair{instances, "instances"}})
        if (count > MAX_COUNT) level.Report(fmt::format("gives {:g} {} in all; at most {}", count, what, MAX_COUNT));
    // The two kinds that place an area or follower make one effect a use, whatever the level. A
    // target skill multiplies: 8 targets with 9 instances each pass the count limit but make 72
    // effects, more than the 64 allowed.
    double effects = 1.0;
    if (kind == "target") effects = std::trunc(targets) * std::trunc(instances);
    if (kind == "projectile") effects = std::trunc(instances);
    if (effects > MAX_EFFECTS_PER_USE)
        level.Report(fmt::format("places {:g} effects a use; at most {}", effects, MAX_EFFECTS_PER_USE));
    // Capped at 257 so that a huge product fits an int while still lying above the limit on live
    // effects.
    return static_cast<int>(std::min<double>(effects, MAX_LIVE_EFFECTS + 1));
}

// Works in double, where the product can pass the 32-bit range without overflowing. A base damage
// of 1000000000 is fine at a multiplier of 2, but at 3 it gives 3000000000, above the maximum of
// 2147483647.
void SkillAsset::CheckHit(const AssetNode& levels) const {
    // The hit of a use before any attribute: the base damage times the level's multiplier, a 32-bit
    // whole number.
    const std::vector<AssetNode> entries = levels.Elements();
    for (std::size_t i = 0; i < entries.size() && i < skill->levelModifiers.size(); ++i) {
        const double multiplier = LevelModifier::GetValueByType(LevelModifierType::Damage, skill->levelModifiers[i].modifiersForTheLevel);
        const double hit = std::trunc(static_cast<double>(skill->baseDamage) * multiplier);
        if (hit > static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
            entries[i].Report(fmt::format("hits for {:.0f} with the base damage of {} before any attribute; a hit is at most {}", hit,
                                          skill->baseDamage, std::numeric_limits<std::int32_t>::max()));
            // Stops at the first level that is too high, so a table that grows from there gives
            // one message and not one per level.
            return;
        }
    }
}

// The template name selects the branch, and with it the fields allowed, the settings read and the
// way the life is worked out. A name the kind does not allow builds nothing and returns 0, which
// makes Read skip the check of live effects.
float SkillAsset::ReadEffect(const AssetNode& effect, engine::core::World& world) {
    const KindRules& rules = *std::find_if(Kinds().begin(), Kinds().end(), [this](const KindRules& r) { return kind == r.name; });
    AssetNode templateNode = effect.Field("template");
    effectKind = templateNode.String();
    if (std::find(rules.effects.begin(), rules.effects.end(), effectKind) == rules.effects.end()) {
        if (!templateNode.HasProblems())
            templateNode.Report("a " + kind + " skill places no \"" + effectKind + "\" effect (it places: " + List(rules.effects) + ")");
        return 0.0f;
    }
    const std::string name = skill->skillName;
    engine::core::GameObject* made = nullptr;
    float life = 0.0f;
    if (effectKind == "area") {
        effect.ExpectObject({"template", "tickAmount", "tickInterval", "radius", "color"});
        EffectTemplates::AreaSettings s;
        s.tickAmount = effect.Field("tickAmount").Int(1, MAX_TICKS);
        s.tickInterval = effect.Field("tickInterval").Float(MIN_COOLDOWN, 3600.0);
        s.radius = effect.Field("radius").Float(0.1, 100.0);
        made = &EffectTemplates::Area(world, name, s, effect.Field("color").Colour());
        // One interval for each tick: 10 ticks of 0.5 s last 5 s.
        life = static_cast<float>(s.tickAmount) * s.tickInterval;
    } else if (effectKind == "strike") {
        effect.ExpectObject({"template", "tickAmount", "tickInterval", "durationAfterFinish", "vfxOffset", "burstDuration", "color"});
        EffectTemplates::StrikeSettings s;
        s.tickAmount = effect.Field("tickAmount").Int(1, MAX_TICKS);
        s.tickInterval = effect.Field("tickInterval").Float(MIN_COOLDOWN, 3600.0);
        s.durationAfterFinish = effect.Field("durationAfterFinish").Float(0.0, 3600.0);
        s.vfxOffset = ReadVector(effect.Field("vfxOffset"));
        s.burstDuration = effect.Field("burstDuration").Float(0.05, 60.0);
        made = &EffectTemplates::Strike(world, name, s, effect.Field("color").Colour());
        // The strike stays for a while after its last tick: 4 ticks of 0.5 s and 1 s afterwards
        // make 3 s.
        life = static_cast<float>(s.tickAmount) * s.tickInterval + s.durationAfterFinish;
    } else if (effectKind == "follower") {
        effect.ExpectObject({"template", "speed", "bodyPartLimit", "radius", "color"});
        EffectTemplates::FollowerSettings s;
        s.speed = effect.Field("speed").Float(0.1, MAX_EFFECT_SPEED);
        s.bodyPartLimit = effect.Field("bodyPartLimit").Int(0, 100000);
        s.radius = effect.Field("radius").Float(0.05, 100.0);
        // Life stays 0 here, as none of these settings gives a duration in seconds.
        made = &EffectTemplates::Follower(world, name, s, effect.Field("color").Colour());
    } else {
        // Only "projectile" is left at this point, because the lookup above let through just the
        // names in the table. A new effect name there needs its own branch before this one.
        effect.ExpectObject({"template", "speed", "lifeTime", "radius", "burstDuration", "color"});
        EffectTemplates::ProjectileSettings s;
        s.speed = effect.Field("speed").Float(0.1, MAX_EFFECT_SPEED);
        s.lifeTime = effect.Field("lifeTime").Float(0.05, 600.0);
        s.radius = effect.Field("radius").Float(0.05, 100.0);
        s.burstDuration = effect.Field("burstDuration").Float(0.05, 60.0);
        made = &EffectTemplates::Projectile(world, name, s, effect.Field("color").Colour());
        life = s.lifeTime;
    }
    // Each branch above has set the pointer, so the skill always receives a template here, even if
    // one of the settings was reported; in that case Load throws and the skill is not handed out.
    skill->skillTemplate.Reset(made);
    // A life built on a broken setting would only repeat that setting's problem.
    return effect.HasProblems() ? 0.0f : life;
}

}  // namespace Tarvix::App
