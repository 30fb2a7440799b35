#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "tests/app/soak/SoakRandom.h"
#include "tests/support/CombatSceneFixture.h"

namespace Tarvix::App::Test {

// One combat soak run: the first stage, the seed of the soak's own draws (and of the first road), how
// many frames to play and the serpent's crawl speed.
struct CombatSoakCase {
    int stage;
    int seed;
    int frames;
    float speed;
};

// Plays the combat scene with every skill of the content active (each kind, raised and added at random as
// cards would) against spawned serpents: segments die under the skills' hits and under extra hits, strikes
// sit on body parts as they go, the field is cleared in the middle of stages (also from inside the
// serpent's events), skill processing stops and starts, the time scale flips between pause, slow, normal
// and fast, and the aim moves. After every frame it checks that every effect object is either out at work
// or idle in its pool exactly once, that strikes sit on the body part they strike, that the particle
// pools keep at most their idle limit, and the serpent's health; at the end every effect must come home.
// The sanitizers report anything freed that is touched.
class CombatSoak {
public:
    explicit CombatSoak(const CombatSoakCase& soakCase);
    CombatSoak(const CombatSoak&) = delete;
    CombatSoak& operator=(const CombatSoak&) = delete;

    void Run();

    struct Coverage {
        int spawns = 0;
        int segmentsDestroyed = 0;
        int strikesLost = 0;
        int clearedMidStage = 0;
        int clearedInsideEvents = 0;
        int pausedFrames = 0;
        int mostEffectsOut = 0;
    };
    const Coverage& Covered() const { return coverage; }

private:
    void SpawnStage();
    void ClearField();
    void PlayFrame();
    void ExtraHits();
    void CheckFrame();
    void CheckEffects();
    void CheckSerpent();
    void DrainAndCheckEverythingCameHome();
    std::string Where() const;

    // Declared before the fixture: the world's teardown may still reach the handlers that use them.
    CombatSoakCase soakCase;
    SoakRandom rng;
    int frame = 0;
    int stage = 0;
    bool onField = false;
    int respawnAt = -1;
    Coverage coverage;
    engine::core::Subscriptions serpentHooks;
    std::vector<engine::core::Ref<engine::core::GameObject>> strikesOut;

    CombatSceneFixture f;
};

}  // namespace Tarvix::App::Test
