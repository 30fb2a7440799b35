#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/scenes/SerpentWorld.h"
#include "engine/core/Scene.h"
#include "tarvix/Serpent/Controller/SerpentController.h"
#include "tests/alloc/AllocationCount.h"

namespace Tarvix::App::Test {
namespace {

constexpr int FIRST_FRAME = 600;
constexpr int LAST_FRAME = 1200;
// Frames of the window in which the serpent makes scene objects: a segment entering the road builds its
// body parts, and its middle body part takes its health bar. Those frames allocate by nature; a stage
// has a few of them in this window (a segment enters every four seconds or so).
constexpr int MOST_CREATING_FRAMES = 10;

struct Frame {
    int number;
    std::int64_t allocations;
    bool createdObjects;
};

// The serpent's headless stage: the road of the first valid seed and stage 1's serpent (no skills), on
// the fixed frame loop. Once it has settled, a frame in which nothing new is built allocates nothing
// on the heap: lists are reused, layout and matrices are kept, look-ups are answered from what is kept.
TEST(SteadyFrames, OfTheHeadlessStageAllocateNothing) {
    SerpentWorld stage;
    bool over = false;
    stage.serpent().OnReachEnd.Subscribe([&](int) { over = true; });
    stage.serpent().OnSerpentDie.Subscribe([&](int) { over = true; });
    stage.Spawn(1);
    while (stage.world.time().frameCount < FIRST_FRAME - 1) stage.loop.Step();
    ASSERT_FALSE(over);

    std::vector<Frame> frames;
    frames.reserve(LAST_FRAME - FIRST_FRAME + 1);
    engine::core::Scene& scene = stage.world.MainScene();
    while (stage.world.time().frameCount < LAST_FRAME) {
        std::size_t objectsBefore = scene.ObjectCount();
        AllocationCount::Start();
        stage.loop.Step();
        std::int64_t allocations = AllocationCount::Stop();
        // Nothing is destroyed in this stage, so new objects show in the count.
        ASSERT_GE(scene.ObjectCount(), objectsBefore);
        frames.push_back({stage.world.time().frameCount, allocations, scene.ObjectCount() > objectsBefore});
    }
    ASSERT_FALSE(over) << "the stage must still be running at frame " << LAST_FRAME;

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
    EXPECT_LE(static_cast<int>(frames.size()) - steady, MOST_CREATING_FRAMES) << "frames that built objects:" << creating;
    EXPECT_EQ(frames.front().number, FIRST_FRAME);
    EXPECT_EQ(frames.back().number, LAST_FRAME);
}

}  // namespace
}  // namespace Tarvix::App::Test
