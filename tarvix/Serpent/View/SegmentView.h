#pragma once

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "kestrune/Health/Interface/IHealth.h"
#include "tarvix/Player/Damage/Model/DamageResult.h"

namespace Tarvix::Serpent::Controller {
class BodyPart;
}

namespace Tarvix::Serpent::View {

// A segment's presentation: its health bar, following one of its body parts, and its damage numbers.
class SegmentView {
public:
    bool HasHealthText() const { return static_cast<bool>(healthText); }
    engine::core::GameObject* HealthText() const { return healthText.get(); }

    // A pooled health bar following the body part, showing `health`.
    void InitializeHealthUI(Controller::BodyPart& bodyPart, std::shared_ptr<Kestrune::Health::Interface::IHealth> health);
    // "-N" at the hit body part, in the result's colour and style.
    void DamageFeedback(const Player::Damage::Model::DamageResult& damageResult, engine::core::Transform& hitBodyPart);
    // The bar goes back to its pool.
    void DestroyHealthUI();

private:
    engine::core::Ref<engine::core::GameObject> healthText;
};

}  // namespace Tarvix::Serpent::View
