#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "tarvix/Player/Skill/Model/SkillBase.h"

namespace Tarvix::Player::Skill::Model {

// A skill that fires a fan of projectiles from the player character's spawn point, centred on its
// facing, SKILL_ACTIVATION_DELAY seconds of game time after the use. Placement, count and hit value
// are read when the projectiles leave, so a later use's result goes with them.
class SkillProjectile : public SkillBase {
public:
    static constexpr float SKILL_ACTIVATION_DELAY = 0.3f;

    // Degrees between neighbouring projectiles.
    const float angleBetweenProjectiles = 15.0f;
    std::int32_t numberOfProjectiles = 1;

    // Also sets the count to that of level 1.
    void ResetSkill() override;
    // Without the skill scheduler on the caster nothing is fired.
    void UseSkill(engine::core::GameObject& caster) override;
    void LevelUpSkill() override;

    // The turn about the vertical of projectile `index` of `count`, relative to the facing.
    float ProjectileAngle(int index, int count) const;

    // The fan itself, as the caster and its spawn point stand now, with the latest hit value.
    void LaunchProjectiles(engine::core::GameObject& caster);
};

}  // namespace Tarvix::Player::Skill::Model
