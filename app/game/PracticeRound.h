#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Tarvix::App {

class CombatWorld;

// Keeps the window's stage going while the game flow is not in the window yet: it starts the stage,
// and when the serpent dies or reaches the player character it clears the field after `restartDelay`
// seconds and starts the stage again on the next valid road.
class PracticeRound : public engine::core::Component {
public:
    // The world's owner (not a scene object); it outlives the round.
    CombatWorld* stage = nullptr;
    int stageNumber = 1;
    float restartDelay = 2.0f;
    int roundsPlayed() const { return rounds_; }

    void Begin();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void End();
    engine::core::Subscriptions subscriptions_;
    bool ending_ = false;
    int rounds_ = 0;
};

}  // namespace Tarvix::App
