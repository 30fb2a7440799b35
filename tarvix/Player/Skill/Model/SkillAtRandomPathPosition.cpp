/*
 * Places one effect at a random distance along the road, its damage scaled by the level's
 * multiplier. ResetSkill finds the road and stores its length, and UseSkill draws within that
 * stored length, so a road that changes later is measured again only at the next reset.
 */
#include "tarvix/Player/Skill/Model/SkillAtRandomPathPosition.h"

#include "engine/core/Random.h"
#include "tarvix/Path/SingletonPathHolder.h"

namespace Tarvix::Player::Skill::Model {

void SkillAtRandomPathPosition::ResetSkill() {
    SkillBase::ResetSkill();
    // A road already set is kept; the scene's path holder is asked only when there is none.
    if (!pathComponent && sceneWorld != nullptr)
        if (Path::SingletonPathHolder* holder = Path::SingletonPathHolder::Instance(*sceneWorld))
            pathComponent = holder->pathComponent;
    maxDistance = pathComponent ? pathComponent->path().length() : 0.0f;
}

void SkillAtRandomPathPosition::UseSkill(engine::core::GameObject& caster) {
    SkillBase::UseSkill(caster);
    damageResult.AdjustDamageByMultiplier(damageMultiplier);
    // Drawn before the checks below, so the generator is called even when no effect can be placed.
    float distance = engine::core::Random::range(0.0f, maxDistance);
    engine::path::PathCreator* road = pathComponent.get();
    engine::core::GameObject* effect = skillTemplate.get();
    if (road == nullptr || effect == nullptr) return;
    // Clamped to the road's ends: a road shorter than the one measured at the reset never places it beyond its end.
    engine::math::Vector3 point = road->path().GetPointAtDistance(distance, engine::path::EndOfPathInstruction::Stop);
    GetObjectFromPool(*effect, point, engine::math::Quaternion::identity());
}

void SkillAtRandomPathPosition::LevelUpSkill() {
    SkillBase::LevelUpSkill();
    damageMultiplier = LevelModifier::GetValueByType(Enum::LevelModifierType::Damage, GetModifiersForLevel(skillLevel));
}

}  // namespace Tarvix::Player::Skill::Model
