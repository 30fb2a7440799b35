#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Tarvix::App {

class SerpentWorld;

// Keeps the window's practice stage going: when the serpent dies or reaches the end of the road, it
// clears the field after `restartDelay` seconds and starts the stage again on the next valid road.
class PracticeRound : public engine::core::Component {
public:
    // The world's owner (not a scene object); it outlives the round.
    SerpentWorld* stage = nullptr;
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
