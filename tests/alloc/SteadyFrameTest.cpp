#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/scenes/CombatWorld.h"
#include "app/scenes/SerpentWorld.h"
#include "engine/core/World.h"
#include "tarvix/Serpent/Controller/SerpentController.h"
#include "tests/alloc/AllocationCount.h"
#include "tests/alloc/BusiestMoment.h"

namespace Tarvix::App::Test {
namespace {

constexpr int FIRST_FRAME = 600;
constexpr int LAST_FRAME = 1200;
// Frames of the window in which the serpent makes scene objects: a segment entering the road builds its
// body parts, and its middle body part takes its health bar. Those frames allocate by nature; a stage
// has a few of them in this window (a segment enters every four seconds or so).
constexpr int MOST_CREATING_FRAMES = 10;
// At the busiest moment the serpent is whole and builds nothing; only a pool meeting a new peak (more
// damage texts out at once than ever) makes one more object now and then.
constexpr int MOST_CREATING_FRAMES_WHEN_BUSIEST = 3;

struct Frame {
    int number;
    std::int64_t allocations;
    bool createdObjects;
};

// Steps the stage's frame loop until its frame count reaches `lastFrame`, counting each frame's heap
// allocations and whether it made a scene object (a scene, an object or a component).
std::vector<Frame> CountFrames(SerpentWorld& stage, int lastFrame) {
    std::vector<Frame> frames;
    frames.reserve(static_cast<std::size_t>(lastFrame - stage.world.time().frameCount));
    while (stage.world.time().frameCount < lastFrame) {
        std::uint64_t madeBefore = stage.world.lastOrder();
        AllocationCount::Start();
        stage.loop.Step();
        std::int64_t allocations = AllocationCount::Stop();
        frames.push_back({stage.world.time().frameCount, allocations, stage.world.lastOrder() != madeBefore});
    }
    return frames;
}

// No frame that built nothing allocated; at most `mostCreating` frames built something.
void ExpectSteady(const std::vector<Frame>& frames, int firstFrame, int lastFrame, int mostCreating) {
    ASSERT_FALSE(frames.empty());
    std::string allocating, creating;
    int steady = 0, allocatingFrames = 0;
    for (const Frame& f : frames) {
        if (f.createdObjects) {
            creating += " " + std::to_string(f.number);
            continue;
        }
        ++steady;
        if (f.allocations == 0) continue;
        // The first few are enough to go on.
        if (++allocatingFrames <= 12)
            allocating += " frame " + std::to_string(f.number) + ": " + std::to_string(f.allocations) + ";";
    }
    EXPECT_EQ(allocatingFrames, 0) << "steady frames that allocated:" << allocating;
    EXPECT_LE(static_cast<int>(frames.size()) - steady, mostCreating) << "frames that built objects:" << creating;
    EXPECT_EQ(frames.front().number, firstFrame);
    EXPECT_EQ(frames.back().number, lastFrame);
}

// Whether the stage is over: its serpent reached the end or died.
struct StageEnd {
    bool over = false;
    explicit StageEnd(SerpentWorld& stage) {
        stage.serpent().OnReachEnd.Subscribe([this](int) { over = true; });
        stage.serpent().OnSerpentDie.Subscribe([this](int) { over = true; });
    }
};

// Plays a started stage on to frame FIRST_FRAME - 1 (and on, while `warmedUp` says it has not yet met all it
// will do) and expects the next LAST_FRAME - FIRST_FRAME frames to be steady.
void ExpectSteadyWindow(SerpentWorld& stage, const StageEnd& end, const std::function<bool()>& warmedUp = {}) {
    while (stage.world.time().frameCount < FIRST_FRAME - 1 && !end.over) stage.loop.Step();
    while (warmedUp && !warmedUp() && !end.over) stage.loop.Step();
    ASSERT_FALSE(end.over);
    const int first = stage.world.time().frameCount + 1;
    const int last = first + (LAST_FRAME - FIRST_FRAME);
    std::vector<Frame> frames = CountFrames(stage, last);
    ASSERT_FALSE(end.over) << "the stage must still be running at frame " << last;
    ExpectSteady(frames, first, last, MOST_CREATING_FRAMES);
}

// The serpent's headless stage: the road of the first valid seed and stage 1's serpent (no skills), on
// the fixed frame loop. Once it has settled, a frame in which nothing new is built allocates nothing
// on the heap: lists are reused, layout and matrices are kept, look-ups are answered from what is kept.
TEST(SteadyFrames, OfTheHeadlessStageAllocateNothing) {
    SerpentWorld stage;
    StageEnd end(stage);
    stage.Spawn(1);
    ExpectSteadyWindow(stage, end);
}

// A fighting stage as the headless game plays it: stage 1 started as the game flow starts it, the initial
// skill aimed by the autoplayer. Strikes, damage texts, health bar feedback, trigger pairs, segments
// dying and their health bars going back to the pool all run on what earlier frames left behind.
TEST(SteadyFrames, OfAFightingStageAllocateNothing) {
    CombatWorld stage;
    StageEnd end(stage);
    int destroyed = 0;
    stage.serpent().OnSegmentDestroyed.Subscribe([&destroyed] { ++destroyed; });
    stage.StartStage(1);
    // The window opens once two segments have died: the world's destroy queue and the batch it swaps with
    // have then each taken in a death.
    ExpectSteadyWindow(stage, end, [&destroyed] { return destroyed >= 2; });
    EXPECT_GT(destroyed, 2) << "segments die inside the window too";
}

// The busiest moment: every skill of the content at its top level firing at a whole serpent. After its
// warm-up hardly a frame builds anything, and none of the others allocates.
TEST(SteadyFrames, OfTheBusiestMomentAllocateNothing) {
    CombatWorld stage;
    StageEnd end(stage);
    StartBusiestMoment(stage, FIRST_FRAME);
    ASSERT_FALSE(end.over);
    const int first = stage.world.time().frameCount + 1;
    const int last = first + (LAST_FRAME - FIRST_FRAME);
    std::vector<Frame> frames = CountFrames(stage, last);
    ASSERT_FALSE(end.over) << "the busiest moment must last to frame " << last;
    ExpectSteady(frames, first, last, MOST_CREATING_FRAMES_WHEN_BUSIEST);
}

}  // namespace
}  // namespace Tarvix::App::Test
