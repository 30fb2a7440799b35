#pragma once

#include "engine/core/Ref.h"
#include "engine/path/PathCreator.h"
#include "tarvix/Player/Skill/Model/SkillBase.h"

namespace Tarvix::Player::Skill::Model {

// A skill whose effect appears at a random point of the road, drawn anew for every use, its damage
// scaled by the level's multiplier.
class SkillAtRandomPathPosition : public SkillBase {
public:
    float damageMultiplier = 1.0f;

    // The road (from the scene's path holder) and its length as it is now.
    void ResetSkill() override;
    void UseSkill(engine::core::GameObject& caster) override;
    void LevelUpSkill() override;

    float MaxDistance() const { return maxDistance; }

private:
    engine::core::Ref<engine::path::PathCreator> pathComponent;
    float maxDistance = 0.0f;
};

}  // namespace Tarvix::Player::Skill::Model
