/*
 * Checks a pool that keeps idle particle objects apart by template: taking one, returning it at
 * once or after a delay, and what becomes of surplus or foreign objects. The fixture gives each
 * test a fresh world, loop and pool, and a helper takes instances at one fixed pose. Results are
 * judged by active state, idle count and object identity. Destruction is looked for after a loop
 * step, through a Ref that then tests false.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/LogCapture.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "kestrune/Particle/ParticlesPool.h"

namespace Kestrune::Particle::Test {
namespace {

using engine::core::GameObject;
using engine::math::Quaternion;
using engine::math::Vector3;

class ParticlesPoolTest : public testing::Test {
protected:
    // Declaration order matters: the loop, the pool and both templates are built from the world,
    // so it has to come first.
    engine::core::World world;
    engine::core::FrameLoop loop{world};
    ParticlesPool& pool = world.CreateGameObject("Particles Pool").AddComponent<ParticlesPool>();
    GameObject& burst = Template("Burst");
    GameObject& spark = Template("Spark");

    GameObject& Template(const char* name) {
        auto& o = world.Templates().CreateGameObject(name);
        // With playOnAwake off, an instance found playing must have been started by the pool.
        o.AddComponent<engine::particles::ParticleSystem>().main.playOnAwake = false;
        return o;
    }
    GameObject* Take(GameObject& t) { return pool.GetObject(t, {1.0f, 2.0f, 3.0f}, Quaternion::Euler(0.0f, 90.0f, 0.0f)); }
};

TEST_F(ParticlesPoolTest, TakesArePlacedPlayingAndTheLastReleasedComesBackFirst) {
    GameObject* a = Take(burst);
    GameObject* b = Take(burst);
    ASSERT_NE(a, b);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_TRUE(a->GetComponent<engine::particles::ParticleSystem>()->isPlaying());
    EXPECT_EQ(a->transform().position(), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(a->transform().parent(), &pool.transform());
    pool.ReturnObject(*a, burst);
    pool.ReturnObject(*b, burst);
    EXPECT_FALSE(a->activeSelf());
    // Returned in the order a, b, so a last-in, first-out pool hands out b and then a.
    EXPECT_EQ(Take(burst), b);
    EXPECT_EQ(Take(burst), a);
}

TEST_F(ParticlesPoolTest, TemplatesNeverExchangeInstances) {
    GameObject* a = Take(burst);
    pool.ReturnObject(*a, burst);
    GameObject* s = Take(spark);
    EXPECT_NE(s, a);
    EXPECT_EQ(pool.IdleCount(burst), 1);
}

TEST_F(ParticlesPoolTest, KeepsAtMostTwentyIdle) {
    std::vector<GameObject*> out;
    for (int i = 0; i < 21; ++i) out.push_back(Take(burst));
    // The Ref is taken before the returns because the raw pointer may not be used once the object
    // is gone.
    engine::core::Ref<GameObject> last(out.back());
    for (GameObject* o : out) pool.ReturnObject(*o, burst);
    EXPECT_EQ(pool.IdleCount(burst), ParticlesPool::MAX_IDLE);
    loop.Step();
    EXPECT_FALSE(last) << "the 21st was destroyed";
}

TEST_F(ParticlesPoolTest, ASecondReleaseIsRefusedWithAnError) {
    GameObject* a = Take(burst);
    pool.ReturnObject(*a, burst);
    engine::core::LogCapture log;
    pool.ReturnObject(*a, burst);
    EXPECT_EQ(pool.IdleCount(burst), 1);
    EXPECT_TRUE(log.Contains(engine::core::LogLevel::Error,
                             "Trying to release an object that has already been released to the pool. (Burst(Clone))"));
}

TEST_F(ParticlesPoolTest, AnInstanceOfATemplateWithoutPoolIsDestroyed) {
    GameObject& stray = world.CreateGameObject("Stray");
    engine::core::Ref<GameObject> watched(stray);
    // Nothing was taken from spark before, so the pool knows no such template when stray arrives.
    pool.ReturnObject(stray, spark);
    loop.Step();
    EXPECT_FALSE(watched);
}

TEST_F(ParticlesPoolTest, DelayedReturnRunsOnGameTime) {
    GameObject* a = Take(burst);
    pool.ReturnObjectAfterTime(*a, burst, 0.5f);
    world.SetTimeScale(0.0f);
    // Two seconds is four times the delay, yet at time scale 0 none of it counts; the 0.55 s
    // afterwards just exceeds the 0.5 s asked for.
    loop.RunSeconds(2.0f);
    EXPECT_TRUE(a->activeSelf()) << "paused";
    world.SetTimeScale(1.0f);
    loop.RunSeconds(0.55f);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(pool.IdleCount(burst), 1);
}

}  // namespace
}  // namespace Kestrune::Particle::Test
