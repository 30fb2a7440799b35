/*
 * Checks delayed and repeating calls that a component schedules by name: the frame loop runs them
 * on scaled time, and they end by CancelInvoke or with their owner.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/World.h"

using namespace engine::core;

namespace {

class Host : public Component {};

class Invokes : public testing::Test {
protected:
    World world;
    FrameLoop loop{world};
    // Members are built in the order they are declared, so the world has to stand before the
    // object and component made from it.
    GameObject& go = world.CreateGameObject("host");
    Host& host = go.AddComponent<Host>();
};

TEST_F(Invokes, ZeroDelayCallRunsInALaterFrame) {
    std::vector<int> frames;
    host.Invoke("Once", [&] { frames.push_back(world.time().frameCount); }, 0.0f);
    EXPECT_TRUE(frames.empty());
    loop.RunFrames(3);
    // Three frames ran but the call came once, in frame 1, not while it was being scheduled.
    EXPECT_EQ(frames, (std::vector<int>{1}));
    EXPECT_FALSE(host.IsInvoking("Once"));
}

TEST_F(Invokes, RepeatingCallKeepsItsRateOnScaledTime) {
    int calls = 0;
    host.InvokeRepeating("ProcessDamageableTargets", [&] { ++calls; }, 0.0f, 1.0f);
    EXPECT_TRUE(host.IsInvoking("ProcessDamageableTargets"));
    loop.RunSeconds(2.5f);
    EXPECT_EQ(calls, 3);  // at 0, 1 and 2 seconds
    world.SetTimeScale(0.0f);
    loop.RunSeconds(5.0f);
    EXPECT_EQ(calls, 3) << "time scale 0 freezes repeating calls";
    world.SetTimeScale(1.0f);
    host.CancelInvoke("ProcessDamageableTargets");
    loop.RunSeconds(2.0f);
    EXPECT_EQ(calls, 3);
}

TEST_F(Invokes, CancelByNameLeavesOthersAndCallsMayCancelThemselves) {
    int a = 0, b = 0;
    host.InvokeRepeating("A", [&] {
        ++a;
        host.CancelInvoke("A");
    }, 0.0f, 0.1f);
    host.InvokeRepeating("B", [&] { ++b; }, 0.0f, 0.1f);
    loop.RunSeconds(0.5f);
    EXPECT_EQ(a, 1);
    // Half a second at a 0.1 rate gives about five calls; the bound leaves room for rounding at
    // the edges.
    EXPECT_GE(b, 4);
}

TEST_F(Invokes, DestroyedOwnerDropsItsCalls) {
    int calls = 0;
    // A rate of 0 calls once a frame: two steps and the frame of the destruction make 3.
    host.InvokeRepeating("Tick", [&] { ++calls; }, 0.0f, 0.0f);
    loop.Step();
    loop.Step();
    Object::Destroy(go);
    loop.RunFrames(3);
    EXPECT_EQ(calls, 3) << "the owner works until the end of the frame it goes in, then its calls stop";
}

}  // namespace
