#pragma once

#include <string>

#include "engine/math/Color.h"
#include "tarvix/Serpent/Model/SegmentDamageStrategy.h"

namespace Tarvix::Serpent::Model {

// With probability dodgeChance a hit misses entirely and "MISS!" is shown instead.
class SegmentDodgeStrategy : public SegmentDamageStrategy {
public:
    static inline const std::string DODGE_TEXT = "MISS!";

    float dodgeChance = 0.5f;
    engine::math::Color dodgeColor{0.5f, 0.5f, 0.5f, 1.0f};

    // One draw of the shared generator per hit.
    int ProcessDamage(int damage, engine::core::Transform& hitBodyPart) override;
    std::shared_ptr<SegmentDamageStrategy> Clone() const override {
        return std::make_shared<SegmentDodgeStrategy>(*this);
    }
};

}  // namespace Tarvix::Serpent::Model
