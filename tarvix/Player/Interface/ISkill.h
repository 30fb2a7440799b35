#pragma once

namespace engine::core {
class GameObject;
}

namespace Tarvix::Player::Interface {

// What the skill scheduler asks of a skill. The caster is the player object that owns the scheduler.
class ISkill {
public:
    virtual ~ISkill() = default;
    virtual bool IsOnCooldown() const = 0;
    virtual void UseSkill(engine::core::GameObject& caster) = 0;
    virtual void ResetSkill() = 0;
    virtual void LevelUpSkill() = 0;
    // Counts the cooldown down by the frame's scaled time.
    virtual void UpdateCooldown(float deltaTime) = 0;
};

}  // namespace Tarvix::Player::Interface
