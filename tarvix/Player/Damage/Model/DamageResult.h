#pragma once

#include <cstdint>

#include "engine/math/Color.h"

namespace Tarvix::Player::Damage::Model {

// One hit value of a skill use: the amount, the colour of its floating number and whether it is critical.
// A use hands the same result to every effect it spawns.
class DamageResult {
public:
    DamageResult(std::int32_t damage, engine::math::Color damageColor, bool isCritical)
        : damage_(damage), damageColor_(damageColor), isCritical_(isCritical) {}

    std::int32_t Damage() const { return damage_; }
    engine::math::Color DamageColor() const { return damageColor_; }
    bool IsCritical() const { return isCritical_; }

    // Damage × multiplier in single precision, truncated toward zero.
    void AdjustDamageByMultiplier(float damageMultiplier);
    // Records the amount a receiver actually dealt.
    void OverrideDamage(std::int32_t damage) { damage_ = damage; }

    // What produced the hit (the skill), as an opaque identity for statistics; never followed.
    const void* Source() const { return source_; }
    void SetSource(const void* source) { source_ = source; }

private:
    std::int32_t damage_;
    engine::math::Color damageColor_;
    bool isCritical_;
    const void* source_ = nullptr;
};

}  // namespace Tarvix::Player::Damage::Model
