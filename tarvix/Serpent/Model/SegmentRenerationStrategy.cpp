/*
 * Heals the segment from inside the hit. Initialize must supply the health first; ProcessDamage
 * then heals it and passes the damage on unchanged.
 */
#include "tarvix/Serpent/Model/SegmentRenerationStrategy.h"

#include <string>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "tarvix/Player/Damage/Utilities/WholeNumbers.h"
#include "tarvix/Serpent/Controller/Segment.h"

namespace Tarvix::Serpent::Model {

void SegmentRenerationStrategy::Initialize(Controller::Segment& segment) {
    healthController = segment.HealthController();
}

int SegmentRenerationStrategy::ProcessDamage(int damage, engine::core::Transform& hitBodyPart) {
    // The draw comes first, so the shared generator advances even while no health is set.
    if (engine::core::Random::value() < regenerationChance && healthController) {
        float share = regenerationRate * static_cast<float>(healthController->MaxHealth());
        // With a rate of 0.01 and a maximum health of 250, share is 2.5 and 3 is healed.
        int amount = Player::Damage::Utilities::WholeNumbers::CeilToInt(share);
        ShowText("+" + std::to_string(amount), hitBodyPart, regenerationColor);
        healthController->Heal(amount);
    }
    return damage;
}

std::shared_ptr<SegmentDamageStrategy> SegmentRenerationStrategy::Clone() const {
    auto copy = std::make_shared<SegmentRenerationStrategy>(*this);
    // The copy constructor shares the pointer; without this reset a clone could heal another
    // segment.
    copy->healthController.reset();
    return copy;
}

}  // namespace Tarvix::Serpent::Model
