/*
 * Attaches damage effects to body parts picked by the TargetSelector. ResetSkill gives the
 * selector its serpent, UseSkill asks it for targets and spawns effects under each one, and
 * LevelUpSkill sets both amounts from the level table.
 */
#include "tarvix/Player/Skill/Model/SkillTarget.h"

#include "tarvix/Effects/Controller/DamageOnTargetController.h"
#include "tarvix/Player/Damage/Utilities/WholeNumbers.h"
#include "tarvix/Serpent/Controller/BodyPart.h"
#include "tarvix/Serpent/Controller/SerpentController.h"

namespace Tarvix {

using Player::Skill::Enum::LevelModifierType;
using Player::Skill::Model::LevelModifier;

void SkillTarget::ResetSkill() {
    SkillBase::ResetSkill();
    engine::core::Ref<Serpent::Controller::SerpentController> serpent;
    // The world has to be bound before the reset. Without a world or a serpent the selector gets
    // an empty reference and finds no targets, and UseSkill does not look the serpent up again.
    if (sceneWorld != nullptr && !Serpent::Controller::SerpentController::IsSingletonNull(*sceneWorld))
        serpent.Reset(Serpent::Controller::SerpentController::Instance(*sceneWorld));
    targetSelector = TargetSelector(serpent);
}

void SkillTarget::UseSkill(engine::core::GameObject& caster) {
    SkillBase::UseSkill(caster);
    // This refers to the selector's own list, so nothing in the loops below may ask the selector
    // for targets again.
    const std::vector<TargetSelector::BodyPart*>& targets =
        targetSelector.GetTargetBodyParts(skillTargetType, isTargetFromTheSameSegment, targetAmount);
    engine::core::GameObject* effect = skillTemplate.get();
    if (effect == nullptr) return;
    for (TargetSelector::BodyPart* bodyPart : targets) {
        // Two targets with three instances each make six effects, all carrying the same damage
        // result.
        for (int i = 0; i < numberOfInstances; ++i) {
            engine::core::GameObject* instance = GetObjectFromPool(*effect, bodyPart->transform(), engine::math::Vector3::zero(),
                                                                   engine::math::Quaternion::identity());
            if (instance == nullptr) continue;
            // GetObjectFromPool has already activated the effect, so its target arrives after
            // ActivateEffect has run.
            if (auto* strike = instance->GetComponent<Effects::Controller::DamageOnTargetController>())
                strike->SetTarget(bodyPart);
        }
    }
}

void SkillTarget::LevelUpSkill() {
    SkillBase::LevelUpSkill();
    const auto& modifiers = GetModifiersForLevel(skillLevel);
    using Player::Damage::Utilities::WholeNumbers;
    targetAmount = WholeNumbers::TruncateToInt(LevelModifier::GetValueByType(LevelModifierType::Target, modifiers));
    numberOfInstances =
        WholeNumbers::TruncateToInt(LevelModifier::GetValueByType(LevelModifierType::NumberOfInstances, modifiers));
}

}  // namespace Tarvix
