#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "kestrune/Health/Interface/IHealth.h"
#include "tarvix/Serpent/Model/SegmentDamageStrategy.h"

namespace Tarvix::Serpent::Model {

// With probability regenerationChance a hit first heals the segment by regenerationRate of its maximum
// health (rounded up, shown as "+N"); the full hit lands either way.
class SegmentRenerationStrategy : public SegmentDamageStrategy {
public:
    float regenerationChance = 0.25f;
    float regenerationRate = 0.01f;
    engine::math::Color regenerationColor{0.0f, 1.0f, 0.0f, 1.0f};

    // Keeps the segment's health, which exists before the defence is set up.
    void Initialize(Controller::Segment& segment) override;
    // One draw of the shared generator per hit.
    int ProcessDamage(int damage, engine::core::Transform& hitBodyPart) override;
    std::shared_ptr<SegmentDamageStrategy> Clone() const override;

private:
    std::shared_ptr<Kestrune::Health::Interface::IHealth> healthController;
};

}  // namespace Tarvix::Serpent::Model
