#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace Tarvix::Serpent::Controller {
class BodyPart;
class SerpentController;
}

namespace Tarvix::App {

// A stand-in for the player's skills in the window while they are not in the game yet: every
// `interval` seconds it hits a random body part of a segment on the road, and a tap on a body part
// hits that one, with typed, sometimes critical amounts, so the floating numbers, the hit flashes and
// the health bars show. It picks with its own generator, never the game's seeded one.
class PracticeStrikes : public engine::core::Component {
public:
    engine::core::Ref<Serpent::Controller::SerpentController> serpent;
    float interval = 0.6f;
    // A hit takes this share of the struck segment's full health (twice as much when critical), so a
    // segment lasts a dozen hits or so on every stage.
    float minShare = 0.03f;
    float maxShare = 0.09f;
    float criticalChance = 0.2f;

    // A hit on the body part under this screen point, if any; true when one was hit.
    bool StrikeAt(engine::math::Vector2 screen);
    // A hit on a random body part of a segment on the road; false when none is there.
    bool StrikeRandom();

    void Update() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Strike(Serpent::Controller::BodyPart& bodyPart, int maxHealth);
    // The full health of the segment the body part belongs to (100 when it cannot be found).
    int MaxHealthOf(const Serpent::Controller::BodyPart& bodyPart) const;
    float NextUnit();
    int NextIndex(int count);

    float untilNext_ = 1.0f;
    std::uint32_t state_ = 0x2545F491u;
    engine::core::Subscriptions touches_;
};

}  // namespace Tarvix::App
