#pragma once

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "kestrune/Shield/Controller/ShieldController.h"
#include "tarvix/Serpent/Model/SegmentDamageStrategy.h"

namespace Tarvix::Serpent::Model {

// A regenerating shield in front of the segment's health: it absorbs hits first (the absorbed part is
// shown as "-N"), starts empty when the segment enters the road and grows by shieldRegenerationRate of
// the segment's maximum health every second, up to maxShieldPercentage of it. Its bar follows the
// segment's middle body part and its glow shows on every body part.
class SegmentShieldStrategy : public SegmentDamageStrategy {
public:
    float maxShieldPercentage = 1.0f;
    float shieldRegenerationRate = 0.01f;
    engine::math::Color shieldColor{0.0f, 0.0f, 1.0f, 1.0f};

    // Without a shield bar (no follower assets in the scene, or a bar without a slider) the error is
    // logged and the segment goes without a shield.
    void Initialize(Controller::Segment& segment) override;
    int ProcessDamage(int damage, engine::core::Transform& hitBodyPart) override;
    // Stops the regeneration and returns the bar; safe to call more than once.
    void Destroy() override;
    std::shared_ptr<SegmentDamageStrategy> Clone() const override;

    Kestrune::Shield::Controller::ShieldController* shield() const { return shieldController.get(); }
    engine::core::GameObject* shieldFollower() const { return follower.get(); }

private:
    engine::core::Ref<Kestrune::Shield::Controller::ShieldController> shieldController;
    engine::core::Ref<engine::core::GameObject> follower;
};

}  // namespace Tarvix::Serpent::Model
