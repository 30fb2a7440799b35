#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Sprite.h"
#include "kestrune/CardSelection/Interface/ICardContent.h"
#include "kestrune/Utilities/Cooldown.h"
#include "tarvix/Player/Attributes/Interface/IPlayerAttributes.h"
#include "tarvix/Player/Attributes/Interface/ITemporaryAttributes.h"
#include "tarvix/Player/Damage/Model/DamageCalculator.h"
#include "tarvix/Player/Damage/Model/DamageResult.h"
#include "tarvix/Player/Damage/Model/DamageTypeStrategy.h"
#include "tarvix/Player/Interface/ISkill.h"
#include "tarvix/Player/Skill/Model/LevelUp.h"
#include "tarvix/Player/Utilities/InterfaceRef.h"

namespace Tarvix::Player::Skill::Model {

// A skill asset: each time its cooldown allows, one use computes one hit value from the base damage and
// the attributes and spawns pooled effects that carry it to the serpent. Cards raise its level; each
// level's modifiers set the values of that level. Its run-time state (level, cooldown, latest result)
// lives on the shared asset for the whole run and is never saved.
class SkillBase : public Interface::ISkill, public Kestrune::CardSelection::Interface::ICardContent {
public:
    // A new asset's number of (empty) levels.
    static constexpr int DEFAULT_LEVELS = 4;

    std::string skillName;
    std::string description;
    engine::ui::Sprite icon;
    // The effect object spawned per use.
    engine::core::Ref<engine::core::GameObject> skillTemplate;
    std::int32_t baseDamage = 0;
    // Seconds, before attack speed.
    float cooldown = 0.0f;
    std::shared_ptr<const Damage::Model::DamageTypeStrategy> damageTypeStrategy;
    // One entry per level; level 1 is the first.
    std::vector<LevelUp> levelModifiers = std::vector<LevelUp>(DEFAULT_LEVELS);

    SkillBase() = default;
    SkillBase(const SkillBase&) = delete;
    SkillBase& operator=(const SkillBase&) = delete;

    std::int32_t BaseDamage() const { return baseDamage; }
    bool IsOnCooldown() const override { return cooldownTimer.IsOnCooldown(); }
    float RemainingCooldown() const { return cooldownTimer.CurrentCooldown(); }
    // The result of the latest use (its source is this skill).
    const Damage::Model::DamageResult& LatestDamageResult() const { return damageResult; }

    const engine::ui::Sprite& Sprite() const override { return icon; }
    const std::string& Title() const override { return skillName; }
    const std::string& Description() const override { return description; }
    std::int32_t Level() const override { return skillLevel; }
    bool IsMaxLevel() const override { return skillLevel == static_cast<std::int32_t>(levelModifiers.size()); }

    // Binds the attribute providers and makes the damage calculator from the damage type; `world` is the
    // one whose scene the skill is used in (its road, serpent and pools), also taken from every caster.
    void Initialize(const Attributes::Interface::IPlayerAttributes* playerAttributes,
                    const Attributes::Interface::ITemporaryAttributes* temporaryAttributes,
                    engine::core::World* world = nullptr);
    // Level 0, ready at once.
    void ResetSkill() override;
    // Starts the cooldown and computes this use's hit value; subclasses then spawn their effects.
    void UseSkill(engine::core::GameObject& caster) override;
    // One level up, unless at the maximum.
    void LevelUpSkill() override;
    void UpdateCooldown(float deltaTime) override { cooldownTimer.UpdateCooldown(deltaTime); }

    // The cooldown a use would start now: cooldown ÷ (1 + permanent + in-run attack speed).
    float GetCooldown() const;

protected:
    // The modifiers of a level from 1; none for a level the table does not have.
    const std::vector<LevelModifier>& GetModifiersForLevel(std::int32_t level) const;
    // An effect from the pool at the world placement, configured with this use's result and activated.
    engine::core::GameObject* GetObjectFromPool(const engine::core::GameObject& effectTemplate,
                                                engine::math::Vector3 position, engine::math::Quaternion rotation);
    // The same under `parent` at the local placement.
    engine::core::GameObject* GetObjectFromPool(const engine::core::GameObject& effectTemplate,
                                                engine::core::Transform& parent, engine::math::Vector3 position,
                                                engine::math::Quaternion rotation);
    // Configures and activates the object's effect; an object without one is left as it is.
    void ConfigureAndActivateEffect(engine::core::GameObject* effectObject);

    Damage::Model::DamageResult damageResult{0, engine::math::Color::white(), false};
    std::int32_t skillLevel = 0;
    // The world the skill is used in: bound by its scheduler and by each use; never owned.
    engine::core::World* sceneWorld = nullptr;

private:
    Kestrune::Utilities::Cooldown cooldownTimer;
    std::optional<Damage::Model::DamageCalculator> damageCalculator;
    Utilities::InterfaceRef<Attributes::Interface::IPlayerAttributes> playerAttributes;
    Utilities::InterfaceRef<Attributes::Interface::ITemporaryAttributes> temporaryAttributes;
};

}  // namespace Tarvix::Player::Skill::Model
