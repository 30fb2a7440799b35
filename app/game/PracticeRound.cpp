/*
 * Repeats a stage by listening for the serpent's end and scheduling a fresh road and a new Begin
 * after a delay.
 */
#include "app/game/PracticeRound.h"

#include "app/scenes/CombatWorld.h"

namespace Tarvix::App {

void PracticeRound::OnEnable() {
    if (stage == nullptr) return;
    auto& serpent = stage->serpent();
    subscriptions_.Add(serpent.OnReachEnd, [this](int) { End(); });
    subscriptions_.Add(serpent.OnSerpentDie, [this](int) { End(); });
}

void PracticeRound::OnDisable() { subscriptions_.Clear(); }

void PracticeRound::Begin() {
    if (stage == nullptr) return;
    ending_ = false;
    ++rounds_;
    stage->StartStage(stageNumber);
}

void PracticeRound::End() {
    // ending_ stays set until Begin, so a second end event during the delay does not schedule
    // another restart.
    if (ending_ || stage == nullptr) return;
    ending_ = true;
    Invoke(
        "Restart",
        [this] {
            stage->serpent().DestroySerpent();
            // Searching from seed + 1 moves past the current road's seed.
            stage->BuildRoad(SerpentWorld::FirstValidSeed(*stage->game.pathGenerator, stage->seed + 1));
            Begin();
        },
        restartDelay);
}

}  // namespace Tarvix::App
