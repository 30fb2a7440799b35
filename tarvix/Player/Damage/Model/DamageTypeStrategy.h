#pragma once

#include <cstdint>

#include "engine/math/Color.h"
#include "tarvix/Player/Damage/Interface/IDamageTypeStrategy.h"

namespace Tarvix::Player::Damage::Model {

// Base of the damage type assets that skills reference: it holds the type's colour; each type supplies
// its formula. Flat sums are added as whole numbers (in 64 bits, so no sum of attributes can overflow),
// then converted to float and multiplied left to right in single precision.
class DamageTypeStrategy : public Interface::IDamageTypeStrategy {
public:
    explicit DamageTypeStrategy(engine::math::Color color = engine::math::Color::white()) : damageColor(color) {}

    engine::math::Color DamageColor() const override { return damageColor; }
    void SetDamageColor(engine::math::Color color) { damageColor = color; }

protected:
    // The flat sum as the float the formulas multiply.
    static float Sum(std::int64_t a, std::int64_t b, std::int64_t c = 0) { return static_cast<float>(a + b + c); }
    // type factor × sum × family factor, in that order.
    static float Typed(float typePercentage, float sum, float familyPercentage) {
        return ((1.0f + typePercentage) * sum) * (1.0f + familyPercentage);
    }

    engine::math::Color damageColor;
};

}  // namespace Tarvix::Player::Damage::Model
