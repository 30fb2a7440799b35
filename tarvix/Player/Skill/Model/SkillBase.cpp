/*
 * Turns one use of a skill into a running cooldown, one damage result and pooled effects that
 * carry it. Initialize binds the attribute providers and builds the calculator; UseSkill starts
 * the cooldown and fills damageResult, and a subclass spawns its effects afterwards through
 * GetObjectFromPool. Spawning reads sceneWorld and damageResult, so the base UseSkill has to run
 * before it. LevelUpSkill only moves skillLevel; subclasses then fetch that level's values with
 * GetModifiersForLevel. UseSkill does not test the cooldown itself, so that check belongs to its
 * caller.
 */
#include "tarvix/Player/Skill/Model/SkillBase.h"

#include "engine/core/Log.h"
#include "tarvix/Effects/Interface/IEffect.h"
#include "tarvix/Effects/Utilities/EffectsPool.h"
#include "tarvix/Player/Damage/Model/AttackDamageStrategy.h"

namespace Tarvix::Player::Skill::Model {

using engine::core::GameObject;

namespace {

// What a skill reads when a provider is missing: no bonus at all.
struct NoAttributes final : Attributes::Interface::IPlayerAttributes, Attributes::Interface::ITemporaryAttributes {
    // Where both interfaces declare the same getter, one override answers for both, so a single
    // object can replace either provider. A new pure virtual getter in either interface needs a
    // zero here too, or NO_ATTRIBUTES cannot be created.
    std::int32_t Attack() const override { return 0; }
    float AttackPercentage() const override { return 0.0f; }
    std::int32_t Magic() const override { return 0; }
    float MagicPercentage() const override { return 0.0f; }
    float AttackSpeedPercentage() const override { return 0.0f; }
    float CriticalRate() const override { return 0.0f; }
    float CriticalDamage() const override { return 0.0f; }
    float FinalDamagePercentage() const override { return 0.0f; }
    std::int32_t FairyDamage() const override { return 0; }
    float FairyDamagePercentage() const override { return 0.0f; }
    std::int32_t LightningDamage() const override { return 0; }
    float LightningDamagePercentage() const override { return 0.0f; }
    std::int32_t WindDamage() const override { return 0; }
    float WindDamagePercentage() const override { return 0.0f; }
    std::int32_t IceDamage() const override { return 0; }
    float IceDamagePercentage() const override { return 0.0f; }
    std::int32_t PoisonDamage() const override { return 0; }
    float PoisonDamagePercentage() const override { return 0.0f; }
    std::int32_t FireDamage() const override { return 0; }
    float FireDamagePercentage() const override { return 0.0f; }
};

const NoAttributes NO_ATTRIBUTES;
// Has static lifetime because GetModifiersForLevel returns a reference to it; a local empty vector
// would dangle.
const std::vector<LevelModifier> NO_MODIFIERS;

}  // namespace

void SkillBase::Initialize(const Attributes::Interface::IPlayerAttributes* player,
                           const Attributes::Interface::ITemporaryAttributes* temporary, engine::core::World* world) {
    // A null world keeps the one already bound, so the call from UseSkill does not wipe the
    // caster's world.
    if (world != nullptr) sceneWorld = world;
    playerAttributes.Reset(player);
    temporaryAttributes.Reset(temporary);
    if (player == nullptr || temporary == nullptr)
        engine::core::Log::Error("Skill {} has no attribute providers; it deals its base damage.", skillName);
    std::shared_ptr<const Damage::Interface::IDamageTypeStrategy> strategy = damageTypeStrategy;
    if (!strategy) {
        engine::core::Log::Error("Skill {} has no damage type; it deals plain attack damage.", skillName);
        strategy = std::make_shared<Damage::Model::AttackDamageStrategy>();
    }
    // Replaces any earlier calculator, so a changed damageTypeStrategy takes effect only after
    // another Initialize.
    damageCalculator.emplace(std::move(strategy));
}

void SkillBase::ResetSkill() {
    cooldownTimer.Reset();
    skillLevel = 0;
}

float SkillBase::GetCooldown() const {
    const Attributes::Interface::IPlayerAttributes* player = playerAttributes.get();
    const Attributes::Interface::ITemporaryAttributes* temporary = temporaryAttributes.get();
    float speed = (player ? player->AttackSpeedPercentage() : 0.0f) + (temporary ? temporary->AttackSpeedPercentage() : 0.0f);
    return cooldown / (speed + 1.0f);
}

void SkillBase::UseSkill(GameObject& caster) {
    sceneWorld = &caster.scene().world();
    cooldownTimer.StartCooldown(GetCooldown());
    // A skill used before Initialize gets its calculator here, with whatever providers are still
    // alive.
    if (!damageCalculator) Initialize(playerAttributes.get(), temporaryAttributes.get());
    const Attributes::Interface::IPlayerAttributes* player = playerAttributes.get();
    const Attributes::Interface::ITemporaryAttributes* temporary = temporaryAttributes.get();
    // The providers are read at every use, so attribute changes count from the next use on. Either
    // one may be missing and is then replaced by zeros on its own.
    damageResult = damageCalculator->GetCalculatedDamageResult(baseDamage, player ? *player : NO_ATTRIBUTES,
                                                               temporary ? *temporary : NO_ATTRIBUTES);
    damageResult.SetSource(this);
}

void SkillBase::LevelUpSkill() {
    // With four levels, a call at level 4 leaves it at 4, which keeps IsMaxLevel true.
    if (skillLevel < static_cast<std::int32_t>(levelModifiers.size())) skillLevel += 1;
}

const std::vector<LevelModifier>& SkillBase::GetModifiersForLevel(std::int32_t level) const {
    // Levels count from 1 and the table from 0, so level 1 reads entry 0. Level 0, the state after
    // a reset, has no entry and gives the empty list.
    if (level < 1 || level > static_cast<std::int32_t>(levelModifiers.size())) return NO_MODIFIERS;
    return levelModifiers[static_cast<std::size_t>(level - 1)].modifiersForTheLevel;
}

GameObject* SkillBase::GetObjectFromPool(const GameObject& effectTemplate, engine::math::Vector3 position,
                                         engine::math::Quaternion rotation) {
    if (sceneWorld == nullptr) return nullptr;
    Effects::Utilities::EffectsPool* pool = Effects::Utilities::EffectsPool::Instance(*sceneWorld);
    if (pool == nullptr) return nullptr;
    GameObject* instance = pool->GetObject(effectTemplate, position, rotation);
    ConfigureAndActivateEffect(instance);
    return instance;
}

GameObject* SkillBase::GetObjectFromPool(const GameObject& effectTemplate, engine::core::Transform& parent,
                                         engine::math::Vector3 position, engine::math::Quaternion rotation) {
    if (sceneWorld == nullptr) return nullptr;
    Effects::Utilities::EffectsPool* pool = Effects::Utilities::EffectsPool::Instance(*sceneWorld);
    if (pool == nullptr) return nullptr;
    GameObject* instance = pool->GetObject(effectTemplate, parent, position, rotation);
    ConfigureAndActivateEffect(instance);
    return instance;
}

void SkillBase::ConfigureAndActivateEffect(GameObject* effectObject) {
    if (effectObject == nullptr) return;
    if (auto* effect = effectObject->GetComponent<Effects::Interface::IEffect>()) {
        // The result goes in before activation, so the effect already has its damage when
        // ActivateEffect runs.
        effect->ConfigureDamageResult(damageResult);
        effect->ActivateEffect();
    }
}

}  // namespace Tarvix::Player::Skill::Model
