/*
 * Flies pooled projectiles through a simulated world and watches how they end. The fixture builds
 * the world, its frame loop, a pool and a template; a test takes an instance from the pool, places
 * it, resets it and then steps the loop. Running out of life time or touching something ends the
 * flight, reports the finish and returns the instance to the pool for the next launch.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/LogCapture.h"
#include "engine/core/World.h"
#include "engine/physics/SphereCollider.h"
#include "kestrune/Projectile/ProjectileController.h"
#include "kestrune/Projectile/Utilities/ProjectilePool.h"

namespace Kestrune::Projectile::Test {
namespace {

using engine::core::GameObject;
using engine::math::Quaternion;
using engine::math::Vector3;

// Given to the template and to the obstacle that projectiles must pass through.
constexpr int PROJECTILE_LAYER = 9;

class ProjectileTest : public testing::Test {
protected:
    // Declared first because the loop, the pool and the template are all built from it. Members
    // are initialised in this order, so moving it down would break them.
    engine::core::World world;
    engine::core::FrameLoop loop{world};
    std::shared_ptr<Model::ProjectileConfig> config = std::make_shared<Model::ProjectileConfig>();
    Utilities::ProjectilePool& pool = world.CreateGameObject("Projectile Pool").AddComponent<Utilities::ProjectilePool>();
    GameObject& projectileTemplate = Template();

    // Runs while the fixture's members are still being initialised, so it may use only those
    // declared above projectileTemplate, such as world and config.
    GameObject& Template() {
        auto& o = world.Templates().CreateGameObject("Projectile");
        o.SetLayer(PROJECTILE_LAYER);
        o.AddComponent<engine::physics::SphereCollider>(Vector3::zero(), 0.2f).isTrigger = true;
        o.AddComponent<ProjectileController>(config);
        return o;
    }

    // A projectile launched from the pool at the placement.
    ProjectileController& Launch(Vector3 position, Quaternion rotation = Quaternion::identity()) {
        GameObject* o = pool.GetObject(projectileTemplate);
        o->transform().SetPositionAndRotation(position, rotation);
        auto& p = *o->GetComponent<ProjectileController>();
        // Gives the instance its life time and, after an earlier flight, its collider back. It
        // must happen before the next frame, or the projectile ends at once.
        p.ResetProjectile();
        return p;
    }

    GameObject& Obstacle(Vector3 position, int layer = 0) {
        auto& o = world.CreateGameObject("Obstacle");
        o.SetLayer(layer);
        o.transform().SetPosition(position);
        o.AddComponent<engine::physics::SphereCollider>(Vector3::zero(), 0.5f);
        return o;
    }
};

TEST_F(ProjectileTest, WithTheDefaultsItFliesThirtyUnitsInThreeSeconds) {
    // A quarter turn about the vertical axis points forward along x, so the test can tell the
    // projectile's own axis from the world's z.
    ProjectileController& p = Launch(Vector3::zero(), Quaternion::Euler(0.0f, 90.0f, 0.0f));
    int finished = 0;
    p.OnProjectileFinish().Subscribe([&] { ++finished; });
    loop.RunSeconds(2.9f);
    EXPECT_EQ(finished, 0);
    loop.RunUntil([&] { return finished > 0; }, 20);
    // The finish is expected one frame after the 3 seconds are used up, give or take a frame and a
    // half.
    EXPECT_NEAR(world.time().time, 3.0f + 1.0f / 60.0f, 1.5f / 60.0f);
    // Thirty units in 3 seconds is 10 a second, or about 0.17 in a frame of 1/60 s, so the
    // tolerance allows roughly one frame more or less.
    EXPECT_NEAR(p.transform().position().x, 30.0f, 0.2f) << "along its own forward axis";
    EXPECT_NEAR(p.transform().position().z, 0.0f, 1e-3f);
    EXPECT_FALSE(p.gameObject().activeSelf()) << "its pool took it back";
}

TEST_F(ProjectileTest, ItEndsAtTheFirstContactAndStaysOffUntilReset) {
    GameObject& wall = Obstacle({0.0f, 0.0f, 3.0f});
    ProjectileController& p = Launch(Vector3::zero());
    std::vector<engine::physics::Collider*> hits;
    int finished = 0;
    p.OnProjectileHit().Subscribe([&](engine::physics::Collider& c) { hits.push_back(&c); });
    p.OnProjectileFinish().Subscribe([&] { ++finished; });
    // The radii 0.2 and 0.5 meet when the projectile reaches z = 2.3, after about 0.23 seconds.
    // The rest of the second shows that no further hit or finish follows.
    loop.RunSeconds(1.0f);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0], wall.GetComponent<engine::physics::Collider>());
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(p.OwnCollider()->enabled());
    // Launched again from the pool: the same instance, collider on and full life time.
    ProjectileController& again = Launch({0.0f, 0.0f, -5.0f});
    EXPECT_EQ(&again, &p);
    EXPECT_TRUE(p.OwnCollider()->enabled());
    EXPECT_FLOAT_EQ(p.LifeTime(), 3.0f);
}

TEST_F(ProjectileTest, ProjectilesAndThingsOnTheirOwnLayerAreIgnored) {
    Obstacle({0.0f, 0.0f, 3.0f}, PROJECTILE_LAYER);
    ProjectileController& a = Launch({-3.0f, 0.0f, 0.0f}, Quaternion::Euler(0.0f, 90.0f, 0.0f));
    ProjectileController& b = Launch({3.0f, 0.0f, 0.0f}, Quaternion::Euler(0.0f, -90.0f, 0.0f));
    ProjectileController& c = Launch({0.0f, 0.0f, 0.0f});
    int hits = 0;
    for (ProjectileController* p : {&a, &b, &c}) p->OnProjectileHit().Subscribe([&](engine::physics::Collider&) { ++hits; });
    // a and b start 6 apart and close at 20 units a second, so they meet after 0.3 seconds; by
    // then c has reached the obstacle at z = 3.
    loop.RunSeconds(1.0f);
    EXPECT_EQ(hits, 0) << "a and b crossed, c flew through the obstacle on its layer";
}

TEST_F(ProjectileTest, PausedItNeitherMovesNorAges) {
    ProjectileController& p = Launch(Vector3::zero());
    // Flies first, so that the pause starts with a changed position and part of the life time
    // used.
    loop.RunSeconds(1.0f);
    Vector3 at = p.transform().position();
    float left = p.LifeTime();
    world.SetTimeScale(0.0f);
    // Longer than the 2 seconds of life left, so a projectile that still aged would have ended.
    loop.RunSeconds(10.0f);
    EXPECT_EQ(p.transform().position(), at);
    EXPECT_EQ(p.LifeTime(), left);
    EXPECT_TRUE(p.gameObject().activeSelf());
}

TEST_F(ProjectileTest, WithoutResetItHasNoTimeAndEndsOnItsFirstFrame) {
    GameObject* o = pool.GetObject(projectileTemplate);
    int finished = 0;
    o->GetComponent<ProjectileController>()->OnProjectileFinish().Subscribe([&] { ++finished; });
    // A fresh instance starts with no life time left, so a single frame is enough.
    loop.Step();
    EXPECT_EQ(finished, 1);
}

TEST_F(ProjectileTest, WithoutSettingsItReportsTheMissingTypeAndStops) {
    auto& o = world.CreateGameObject("Bare");
    // No settings are passed here, unlike in the template.
    auto& p = o.AddComponent<ProjectileController>();
    engine::core::LogCapture log;
    loop.Step();
    EXPECT_TRUE(log.Contains(engine::core::LogLevel::Error, "Object of type Kestrune::Projectile::Model::ProjectileConfig is null"));
    // Disabling itself keeps it from running on without its settings.
    EXPECT_FALSE(p.enabled());
}

TEST_F(ProjectileTest, PoolHandsOutTheOldestIdleAndMakesCopiesOnlyWhenNoneIsIdle) {
    GameObject* a = pool.GetObject(projectileTemplate);
    GameObject* b = pool.GetObject(projectileTemplate);
    ASSERT_NE(a, b);
    EXPECT_EQ(a->transform().parent(), &pool.transform());
    // a goes back before b, which fixes the order in which they must come out again.
    pool.ReturnObject(*a, projectileTemplate);
    pool.ReturnObject(*b, projectileTemplate);
    pool.ReturnObject(*b, projectileTemplate);
    EXPECT_EQ(pool.IdleCount(projectileTemplate), 2u) << "an idle instance is not queued twice";
    EXPECT_EQ(pool.GetObject(projectileTemplate), a);
    EXPECT_EQ(pool.GetObject(projectileTemplate), b);
    // Taking an instance out of the pool makes it active again.
    EXPECT_TRUE(a->activeSelf());
}

}  // namespace
}  // namespace Kestrune::Projectile::Test
