#pragma once

#include "tarvix/Serpent/Model/SegmentDamageStrategy.h"

namespace Tarvix::Serpent::Model {

// Lets (1 − damageReduction) of every hit through, truncated toward zero.
class SegmentDamageReductionStrategy : public SegmentDamageStrategy {
public:
    float damageReduction = 0.5f;

    int ProcessDamage(int damage, engine::core::Transform& hitBodyPart) override;
    std::shared_ptr<SegmentDamageStrategy> Clone() const override {
        return std::make_shared<SegmentDamageReductionStrategy>(*this);
    }
};

}  // namespace Tarvix::Serpent::Model
