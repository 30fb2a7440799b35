/*
 * Fires a fan of pooled projectiles in two steps. UseSkill computes the damage and hands the skill
 * to the caster's SkillController with a delay; LaunchProjectiles later does the spawning. The
 * projectile count comes from the level table and is refreshed on every reset and level-up.
 */
#include "tarvix/Player/Skill/Model/SkillProjectile.h"

#include "tarvix/Player/Controller/SkillController.h"
#include "tarvix/Player/Damage/Utilities/WholeNumbers.h"

namespace Tarvix::Player::Skill::Model {

using engine::core::GameObject;

namespace {

std::int32_t ProjectilesOf(const std::vector<LevelModifier>& modifiers) {
    return Damage::Utilities::WholeNumbers::TruncateToInt(
        LevelModifier::GetValueByType(Enum::LevelModifierType::NumberOfInstances, modifiers));
}

}  // namespace

// The base reset leaves skillLevel at 0, which has no modifiers, so level 1 is read explicitly.
// The first level-up then reads the same entry.
void SkillProjectile::ResetSkill() {
    SkillBase::ResetSkill();
    // A table without levels counts as one projectile, the value of a level that lists none.
    numberOfProjectiles = ProjectilesOf(GetModifiersForLevel(1));
}

void SkillProjectile::LevelUpSkill() {
    // The base call must come first, because the next line reads the new skillLevel.
    SkillBase::LevelUpSkill();
    numberOfProjectiles = ProjectilesOf(GetModifiersForLevel(skillLevel));
}

// Subtracting half the fan's width centres it: at 15 degrees, three projectiles get -15, 0 and 15,
// and two get -7.5 and 7.5.
float SkillProjectile::ProjectileAngle(int index, int count) const {
    return angleBetweenProjectiles * static_cast<float>(index) -
           angleBetweenProjectiles * static_cast<float>(count - 1) * 0.5f;
}

void SkillProjectile::UseSkill(GameObject& caster) {
    SkillBase::UseSkill(caster);
    if (auto* controller = caster.GetComponent<Controller::SkillController>())
        controller->LaunchAfterDelay(*this, caster, SKILL_ACTIVATION_DELAY);
}

void SkillProjectile::LaunchProjectiles(GameObject& caster) {
    GameObject* effect = skillTemplate.get();
    if (effect == nullptr) return;
    auto* controller = caster.GetComponent<Controller::SkillController>();
    engine::math::Vector3 position =
        controller != nullptr ? controller->GetSkillSpawnTransform().position() : caster.transform().position();
    engine::math::Quaternion facing = caster.transform().rotation();
    // A count of zero or less spawns nothing.
    for (int i = 0; i < numberOfProjectiles; ++i) {
        engine::math::Quaternion turn = engine::math::Quaternion::Euler(0.0f, ProjectileAngle(i, numberOfProjectiles), 0.0f);
        // The turn is multiplied on the right, so it is about the caster's own vertical axis.
        GetObjectFromPool(*effect, position, facing * turn);
    }
}

}  // namespace Tarvix::Player::Skill::Model
