/*
 * Runs a particle system through the frame loop and checks when it plays, when it reports a stop
 * or a trigger, and that it leaves the global random generator alone. The tests count events
 * through subscribed lambdas.
 */
#include "engine/particles/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/core/FrameLoop.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

using engine::particles::ParticleSystem;
using namespace engine::core;

namespace {

// The loop holds on to the world, so the world is declared first and destroyed last.
class Particles : public testing::Test {
protected:
    World world;
    FrameLoop loop{world};
    GameObject& go = world.CreateGameObject("burst");
};

TEST_F(Particles, BurstPlaysForItsDurationThenNotifiesStopOnce) {
    auto& ps = go.AddComponent<ParticleSystem>();
    int stops = 0;
    ps.OnStopped.Subscribe([&] { ++stops; });
    EXPECT_TRUE(ps.isPlaying()) << "plays on awake";
    EXPECT_EQ(ps.particles().size(), 12u);
    // The last particle may be born at the end of the duration and then lives its full lifetime;
    // the extra 0.1 absorbs frame rounding.
    loop.RunSeconds(ps.main.duration + ps.main.startLifetime + 0.1f);
    EXPECT_TRUE(ps.isStopped());
    EXPECT_TRUE(ps.particles().empty());
    EXPECT_EQ(stops, 1);
}

TEST_F(Particles, StopWithClearEndsAtOnceAndNeverTouchesTheGameGenerator) {
    Random::init(5);
    auto before = Random::state();
    auto& ps = go.AddComponent<ParticleSystem>();
    int stops = 0;
    ps.OnStopped.Subscribe([&] { ++stops; });
    ps.Stop(true);
    // No frame has run yet, so the notification comes from within Stop itself.
    EXPECT_EQ(stops, 1);
    ps.Play();
    loop.RunFrames(3);
    EXPECT_EQ(Random::state(), before);
}

TEST_F(Particles, TriggerFiresWhenParticlesEnterAVolume) {
    auto& ps = go.AddComponent<ParticleSystem>();
    ps.main.playOnAwake = false;
    GameObject& target = world.CreateGameObject("target");
    target.transform().SetPosition({0, 0, 0.5f});
    ps.trigger.enabled = true;
    ps.trigger.volumes.push_back({Ref<Transform>(target.transform()), 0.3f});
    int triggers = 0;
    ps.OnTrigger.Subscribe([&] { ++triggers; });
    ps.Play();
    loop.RunSeconds(0.5f);
    EXPECT_GE(triggers, 1);
}

}  // namespace
