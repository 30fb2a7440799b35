#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/SerpentSceneFixture.h"
#include "engine/core/Event.h"
#include "tests/app/soak/SoakRandom.h"

namespace Tarvix::App::Test {

// One soak run: the first stage to spawn, the seed of the soak's own draws (the first road is the first
// valid road seed from it) and how many frames to play.
struct SoakCase {
    int stage;
    int seed;
    int frames;
    // The serpent's crawl speed at the start; it grows by the configured step with every loss.
    float speed;
};

// Plays stages of the game scene's serpent for a bounded number of frames while hitting it at random:
// several hits a frame on random body parts of visible segments, of the head and tail, and of segments
// destroyed earlier in the same frame, inside the frame and between frames, and again from inside the
// serpent's and the segments' own events; it changes the time scale, clears the field in the middle of a
// stage with texts and bars on screen, and builds other roads between stages. After every frame it checks
// the serpent's events, the segments' health, and that every pooled text and bar is either on screen for
// a live owner or idle in its pool, once. The sanitizers report anything freed that is touched.
class SerpentSoak {
public:
    explicit SerpentSoak(const SoakCase& soakCase);
    SerpentSoak(const SerpentSoak&) = delete;
    SerpentSoak& operator=(const SerpentSoak&) = delete;

    // Plays the case; stops at the first frame whose checks fail.
    void Run();

    // What the run went through, so a case can show it reached the paths it is meant to shake.
    struct Coverage {
        int spawns = 0;
        int wins = 0;
        int losses = 0;
        int segmentsDestroyed = 0;
        int clearedMidStage = 0;
        int clearedInsideEvents = 0;
        int mostTextsOnScreen = 0;
        int mostBarsOnScreen = 0;
    };
    const Coverage& Covered() const { return coverage; }

private:
    using SegmentPtr = SerpentSceneFixture::SegmentPtr;

    // How a spawn is played: killed by steady hits, left to reach the end under a few stray ones (then hit
    // hard, as effects in flight would), or cleared in the middle of the stage.
    enum class Plan { Kill, Lose, Interrupt };

    // What the serpent reported since its last spawn.
    struct SpawnJournal {
        int stage = 0;
        int destroyed = 0;
        int died = 0;
        int reachedEnd = 0;
        std::int64_t diedAt = -1;
        std::int64_t lastDestroyedAt = -1;
        Plan plan = Plan::Kill;
        // The frame at which the field is cleared for the next stage (-1: not planned).
        int clearAt = -1;
    };

    // A destroyable segment of the spawn on the road, kept after its destruction as a skill's target would.
    struct Tracked {
        SegmentPtr segment;
        bool died = false;
        int healthAtDeath = 0;
    };

    void SubscribeToSerpent();
    void SpawnStage(int stage);
    void ClearField();
    // The field cleared from inside one of the serpent's or a segment's events; the next stage follows.
    void ClearInsideEvent();
    void PlanNextStage(bool won);
    void TrackSegments();
    Tracked* Find(const Serpent::Controller::Segment* segment);

    void PlayFrame();
    void RandomHits(int count, bool light = false);
    // One skill use on a random target; light ones deal 1 to 3.
    void OneHit(bool light);
    // Hits from inside an event, when the nesting allows it.
    void HitsInsideEvent(float probability, int most);
    SegmentPtr PickSegment();

    void CheckFrame();
    void CheckSpawnJournal() const;
    void CheckSegments();
    void CheckFollowers() const;
    void CheckTexts() const;
    void CheckSerpentObjects() const;
    // Lets every text finish and empties each pool once, checking every idle object is there exactly once.
    void DrainPools();

    std::string Where() const;

    // Declared before the fixture: the world's teardown may still reach the handlers that use them.
    SoakCase soakCase;
    SoakRandom rng;
    int frame = 0;
    Coverage coverage;
    std::int64_t eventCount = 0;
    int depth = 0;
    // The chance of a volley of hits in a frame.
    float hitRate = 0.1f;
    bool inSpawn = false;
    SpawnJournal journal;
    // The stage to spawn when the field has been cleared, whether on a new road, and the frame to do it.
    int nextStage = 0;
    bool newRoad = false;
    int respawnAt = -1;
    // The frame at which an interrupted spawn is cleared.
    int interruptAt = -1;
    std::vector<Tracked> tracked;
    std::vector<SegmentPtr> destroyedThisFrame;
    // Segments of a serpent cleared since the last frame began, with their health then.
    std::vector<std::pair<SegmentPtr, int>> cleared;
    engine::core::Subscriptions segmentHooks;
    engine::core::Subscriptions serpentHooks;

    SerpentSceneFixture f;
};

}  // namespace Tarvix::App::Test
