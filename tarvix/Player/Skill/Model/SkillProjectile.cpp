#include "tarvix/Player/Skill/Model/SkillProjectile.h"

#include "engine/core/Wait.h"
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

void SkillProjectile::ResetSkill() {
    SkillBase::ResetSkill();
    // A table without levels counts as one projectile, the value of a level that lists none.
    numberOfProjectiles = ProjectilesOf(GetModifiersForLevel(1));
}

void SkillProjectile::LevelUpSkill() {
    SkillBase::LevelUpSkill();
    numberOfProjectiles = ProjectilesOf(GetModifiersForLevel(skillLevel));
}

float SkillProjectile::ProjectileAngle(int index, int count) const {
    return angleBetweenProjectiles * static_cast<float>(index) -
           angleBetweenProjectiles * static_cast<float>(count - 1) * 0.5f;
}

void SkillProjectile::UseSkill(GameObject& caster) {
    SkillBase::UseSkill(caster);
    auto* controller = caster.GetComponent<Controller::SkillController>();
    if (controller == nullptr || !controller->isActiveAndEnabled()) return;
    controller->StartCoroutine(SpawnAfterDelay(engine::core::Ref<GameObject>(caster)));
}

engine::core::Routine SkillProjectile::SpawnAfterDelay(engine::core::Ref<GameObject> caster) {
    co_await engine::core::Wait::Seconds(SKILL_ACTIVATION_DELAY);
    if (GameObject* c = caster.get()) SpawnProjectiles(*c);
}

void SkillProjectile::SpawnProjectiles(GameObject& caster) {
    GameObject* effect = skillTemplate.get();
    if (effect == nullptr) return;
    auto* controller = caster.GetComponent<Controller::SkillController>();
    engine::math::Vector3 position =
        controller != nullptr ? controller->GetSkillSpawnTransform().position() : caster.transform().position();
    engine::math::Quaternion facing = caster.transform().rotation();
    for (int i = 0; i < numberOfProjectiles; ++i) {
        engine::math::Quaternion turn = engine::math::Quaternion::Euler(0.0f, ProjectileAngle(i, numberOfProjectiles), 0.0f);
        GetObjectFromPool(*effect, position, facing * turn);
    }
}

}  // namespace Tarvix::Player::Skill::Model
