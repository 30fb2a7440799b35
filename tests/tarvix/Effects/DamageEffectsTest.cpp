/*
 * Runs four kinds of damage effect against dummies and checks when they hit, when they finish and
 * whether they go back to their pool. A test builds a template, takes an instance from the effects
 * pool, sets its damage, activates it and lets the frame loop advance time at 60 frames per
 * second. Dummies record the time and amount of each hit, OnEffectFinish() reports the end, and
 * idle counts show what the pools got back. Strikes also need SetTarget() before they do anything,
 * and those given a target are taken from the pool as children of it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "kestrune/Projectile/ProjectileController.h"
#include "tarvix/Effects/Controller/DamageAreaController.h"
#include "tarvix/Effects/Controller/DamageOnTargetController.h"
#include "tarvix/Effects/Controller/DamagePathFollower.h"
#include "tarvix/Effects/Controller/DamageProjectile.h"
#include "tarvix/Serpent/Controller/MovementController.h"
#include "tests/tarvix/Effects/EffectTestWorld.h"

namespace Tarvix::Effects::Test {
namespace {

using engine::core::GameObject;
using engine::math::Vector3;

// Each builder sets up a template under world.Templates(). Tests launch instances taken from the
// pool and not the template itself, so settings have to be on the template before the first
// instance is taken.
class DamageEffects : public EffectTestWorld {
protected:
    GameObject& AreaTemplate(float radius = 1.0f) {
        auto& o = world.Templates().CreateGameObject("Area");
        o.AddComponent<engine::physics::SphereCollider>(Vector3::zero(), radius).isTrigger = true;
        o.AddComponent<Controller::DamageAreaController>();
        return o;
    }
    // A null burst leaves hitEffectVFX unset, which gives a strike without a particle effect.
    GameObject& StrikeTemplate(GameObject* burst) {
        auto& o = world.Templates().CreateGameObject("Strike");
        auto& strike = o.AddComponent<Controller::DamageOnTargetController>();
        if (burst != nullptr) strike.hitEffectVFX = engine::core::Ref(burst);
        return o;
    }
    // The limit is the number of body parts struck before the follower ends; 0 means no limit. The
    // mover stops at the end of the path instead of looping or turning round.
    GameObject& FollowerTemplate(int limit = 3) {
        auto& o = world.Templates().CreateGameObject("Follower");
        o.AddComponent<engine::physics::SphereCollider>(Vector3::zero(), 0.3f).isTrigger = true;
        auto& mover = o.AddComponent<Serpent::Controller::MovementController>();
        mover.endOfPathInstruction = engine::path::EndOfPathInstruction::Stop;
        mover.heightFromGround = 0.0f;
        o.AddComponent<Controller::DamagePathFollower>().bodyPartLimit = limit;
        return o;
    }
    GameObject& ProjectileTemplate(GameObject* burst) {
        auto& o = world.Templates().CreateGameObject("Projectile");
        // The projectile ends on colliders of another layer. Dummies and walls are left on the
        // layer they are created with, so they count as obstacles.
        o.SetLayer(8);
        o.AddComponent<engine::physics::SphereCollider>(Vector3::zero(), 0.2f).isTrigger = true;
        o.AddComponent<Kestrune::Projectile::ProjectileController>(std::make_shared<Kestrune::Projectile::Model::ProjectileConfig>());
        o.AddComponent<Controller::DamageProjectile>().hitEffectVFX = engine::core::Ref(burst);
        return o;
    }

    // Seconds from `start` of each hit, rounded to the frame.
    static std::vector<float> Times(const Dummy& d, float start) {
        std::vector<float> times;
        // Times 60 gives frames, which are rounded and turned back into seconds: 1.01 s is 60.6
        // frames, rounds to 61 and comes out as about 1.017 s.
        for (const Dummy::Hit& h : d.hits) times.push_back(std::round((h.time - start) * 60.0f) / 60.0f);
        return times;
    }
};

TEST_F(DamageEffects, AreaHitsWhatStaysInsideThreeTimesOneSecondApartThenFinishes) {
    GameObject& areaTemplate = AreaTemplate();
    // The dummy's radius of 0.4 at distance 0.5 puts it well inside the area's radius of 1.
    Dummy& inside = MakeDummy({0.0f, 0.0f, 0.5f});
    float start = Now();
    GameObject& area = Launch(areaTemplate, Vector3::zero(), 7);
    int finished = 0;
    area.GetComponent<Interface::IEffect>()->OnEffectFinish().Subscribe([&] { ++finished; });
    // Two seconds are 120 frames. The first pass falls in frame 1 and the second in frame 61, so
    // the third is due in frame 121, which is the single step below.
    loop.RunSeconds(2.0f);
    ASSERT_EQ(inside.hits.size(), 2u);
    EXPECT_EQ(finished, 0);
    loop.Step();
    ASSERT_EQ(inside.hits.size(), 3u);
    EXPECT_EQ(inside.hits[0].damage, 7);
    std::vector<float> times = Times(inside, start);
    EXPECT_NEAR(times[0], 0.0f, 1.5f / 60.0f) << "the first pass comes with the first frame after activation";
    EXPECT_NEAR(times[1], 1.0f, 1.5f / 60.0f);
    EXPECT_NEAR(times[2], 2.0f, 1.5f / 60.0f);
    EXPECT_EQ(finished, 1) << "right after the third pass";
    EXPECT_FALSE(area.activeSelf()) << "back in its pool";
    EXPECT_EQ(effects.IdleCount(areaTemplate), 1u);
    // Time goes on after the return to show that a pooled area no longer hits.
    loop.RunSeconds(2.0f);
    EXPECT_EQ(inside.hits.size(), 3u);
}

TEST_F(DamageEffects, AreaHitsOnlyWhileABodyPartIsInside) {
    GameObject& areaTemplate = AreaTemplate();
    Dummy& leaving = MakeDummy({0.0f, 0.0f, 0.5f});
    Dummy& arriving = MakeDummy({10.0f, 0.0f, 0.0f});
    Launch(areaTemplate, Vector3::zero());
    loop.Step();
    ASSERT_EQ(leaving.hits.size(), 1u);
    // The swap happens between the first and second pass: one dummy has been hit once and leaves,
    // the other arrives in time for the remaining two.
    leaving.transform().SetPosition({-10.0f, 0.0f, 0.0f});
    arriving.transform().SetPosition({0.5f, 0.0f, 0.0f});
    loop.RunSeconds(3.0f);
    EXPECT_EQ(leaving.hits.size(), 1u);
    EXPECT_EQ(arriving.hits.size(), 2u) << "the second and third passes";
}

TEST_F(DamageEffects, AreaDropsTargetsDestroyedInsideAndStartsItsNextUseClean) {
    GameObject& areaTemplate = AreaTemplate();
    Dummy& doomed = MakeDummy({0.0f, 0.0f, 0.5f});
    Dummy& staying = MakeDummy({0.5f, 0.0f, 0.0f});
    GameObject& area = Launch(areaTemplate, Vector3::zero());
    loop.Step();
    // The dummy is destroyed while still inside, so it never moves out of the area; its entry
    // among the targets has to go all the same.
    engine::core::Object::Destroy(doomed.gameObject());
    loop.RunSeconds(3.0f);
    EXPECT_EQ(staying.hits.size(), 3u);
    EXPECT_TRUE(area.GetComponent<Controller::DamageAreaController>()->Targets().empty())
        << "returned to the pool with the targets' exits";
    // The next use elsewhere finds nothing of the last one.
    GameObject& again = Launch(areaTemplate, {30.0f, 0.0f, 0.0f});
    // Getting the same instance back matters: a new one could not show targets left over from the
    // earlier use.
    EXPECT_EQ(&again, &area);
    loop.RunSeconds(3.0f);
    EXPECT_EQ(staying.hits.size(), 3u);
}

TEST_F(DamageEffects, StrikeHitsOnceAndFinishesOneSecondLaterWithItsBurst) {
    GameObject& burst = BurstTemplate();
    GameObject& strikeTemplate = StrikeTemplate(&burst);
    Dummy& target = MakeDummy({3.0f, 0.0f, 0.0f});
    float start = Now();
    // The strike is placed under the target's transform, so it follows the target and shares its
    // fate until the pool takes it back.
    GameObject& strike = *effects.GetObject(strikeTemplate, target.transform(), Vector3::zero(), engine::math::Quaternion::identity());
    auto* controller = strike.GetComponent<Controller::DamageOnTargetController>();
    controller->ConfigureDamageResult({12, engine::math::Color::white(), false});
    controller->ActivateEffect();
    // The target comes last, after damage and activation. The burst is available right after this
    // call, before any frame has run.
    controller->SetTarget(&target);
    ASSERT_NE(controller->HitEffect(), nullptr);
    EXPECT_EQ(controller->HitEffect()->transform().position(), Vector3(3.0f, 0.0f, 0.0f));
    // A turn of 270 degrees about x equals one of -90. The second test accepts small rounding
    // differences in that angle.
    EXPECT_TRUE(controller->HitEffect()->transform().eulerAngles() == Vector3(270.0f, 0.0f, 0.0f) ||
                std::abs(controller->HitEffect()->transform().eulerAngles().x - 270.0f) < 0.01f);
    int finished = 0;
    // Subscribed before the first frame runs, so the finish cannot be missed.
    controller->OnEffectFinish().Subscribe([&] { finished += 1; });

    loop.Step();
    ASSERT_EQ(target.hits.size(), 1u);
    EXPECT_EQ(target.hits[0].damage, 12);
    float hitAt = target.hits[0].time;
    EXPECT_NEAR(hitAt - start, 1.0f / 60.0f, 1e-4f);
    // The finish is due about 60 frames after the hit; the cap of 200 ends the wait if it never
    // comes.
    loop.RunUntil([&] { return finished > 0; }, 200);
    EXPECT_EQ(finished, 1);
    EXPECT_NEAR(Now() - hitAt, 1.0f, 1.5f / 60.0f);
    EXPECT_EQ(target.hits.size(), 1u);
    EXPECT_EQ(particles.IdleCount(burst), 1) << "the burst goes back as the strike finishes";
    EXPECT_EQ(strike.transform().parent(), &effects.transform()) << "the strike is back under its pool";
}

TEST_F(DamageEffects, StrikeOnABodyPartNotYetOnTheRoadStillFinishesAndReturns) {
    GameObject& burst = BurstTemplate();
    GameObject& strikeTemplate = StrikeTemplate(&burst);
    Dummy& hidden = MakeDummy({3.0f, 0.0f, 0.0f});
    // An inactive parent makes the strike inactive in the hierarchy too, yet it still has to hit,
    // finish and return.
    hidden.gameObject().SetActive(false);
    // Taken from the pool (enabled there), then placed under the inactive body part.
    for (int use = 0; use < 2; ++use) {
        GameObject* strike = effects.GetObject(strikeTemplate, hidden.transform(), Vector3::zero(), engine::math::Quaternion::identity());
        auto* controller = strike->GetComponent<Controller::DamageOnTargetController>();
        controller->ConfigureDamageResult({4, engine::math::Color::white(), false});
        controller->ActivateEffect();
        controller->SetTarget(&hidden);
        // Covers the hit in the first frame and the second that follows it, with a little to
        // spare.
        loop.RunSeconds(1.2f);
        EXPECT_EQ(hidden.hits.size(), static_cast<std::size_t>(use + 1));
        EXPECT_EQ(strike->transform().parent(), &effects.transform()) << "use " << use;
        // An idle count of 1 after both uses shows that the second use took the returned instance;
        // a second instance would make it 2.
        EXPECT_EQ(effects.IdleCount(strikeTemplate), 1u);
        EXPECT_EQ(particles.IdleCount(burst), 1);
    }
}

TEST_F(DamageEffects, StrikeWithoutTargetWaitsWithoutCounting) {
    GameObject& strikeTemplate = StrikeTemplate(nullptr);
    // Launch() configures and activates the strike but gives it no target.
    GameObject& strike = Launch(strikeTemplate, Vector3::zero());
    loop.RunSeconds(3.0f);
    EXPECT_TRUE(strike.activeSelf());
    // After three seconds, or 180 frames, the tick still stands at 1, so waiting does not use up
    // the strike.
    EXPECT_EQ(strike.GetComponent<Controller::DamageOnTargetController>()->GetTick()->CurrentTick(), 1);
}

TEST_F(DamageEffects, StrikeDestroyedWithItsTargetNeverReturnsAndHandsBackItsBurst) {
    GameObject& burst = BurstTemplate();
    GameObject& strikeTemplate = StrikeTemplate(&burst);
    auto& settings = *strikeTemplate.GetComponent<Controller::DamageOnTargetController>();
    // With three ticks the strike is still running after its first hit, so the target's
    // destruction interrupts it. This must be set on the template before the instance is taken.
    settings.tickAmount = 3;
    Dummy& target = MakeDummy({3.0f, 0.0f, 0.0f});
    GameObject* strike = effects.GetObject(strikeTemplate, target.transform(), Vector3::zero(), engine::math::Quaternion::identity());
    auto* controller = strike->GetComponent<Controller::DamageOnTargetController>();
    controller->ConfigureDamageResult({5, engine::math::Color::white(), false});
    controller->ActivateEffect();
    controller->SetTarget(&target);
    // The Ref turns false once the object is destroyed, which a raw pointer cannot tell. The
    // strike and controller pointers must not be used after that.
    engine::core::Ref<GameObject> watched(strike);
    loop.Step();
    engine::core::Object::Destroy(target.gameObject());
    // Destroy() only marks the target; this step carries out the removal, and the strike goes with
    // its parent.
    loop.Step();
    EXPECT_FALSE(watched) << "gone with its target";
    EXPECT_EQ(effects.IdleCount(strikeTemplate), 0u);
    EXPECT_EQ(particles.IdleCount(burst), 1);
    // Gives a timer left over from the destroyed strike time to run out and show itself.
    loop.RunSeconds(3.0f);
    // The pool makes a new one for the next use.
    int made = effects.CreatedCount();
    GameObject* next = effects.GetObject(strikeTemplate);
    EXPECT_NE(next, nullptr);
    // One more object created means the pool did not try to hand out the destroyed strike.
    EXPECT_EQ(effects.CreatedCount(), made + 1);
}

TEST_F(DamageEffects, FollowerRunsTheRoadBackAndEndsAtItsStart) {
    GameObject& followerTemplate = FollowerTemplate();
    float start = Now();
    GameObject& follower = Launch(followerTemplate, Vector3::zero());
    auto* controller = follower.GetComponent<Controller::DamagePathFollower>();
    // The follower starts at the far end of the road, whatever position it was launched at, and
    // its distance counts down from there.
    EXPECT_FLOAT_EQ(controller->CurrentDistance(), road.path().length());
    int finished = 0;
    controller->OnEffectFinish().Subscribe([&] { ++finished; });
    // The road is 20 units long, so 5 seconds at 2 units per second take the follower from z 20 to
    // z 10.
    loop.RunSeconds(5.0f);
    EXPECT_NEAR(follower.transform().position().z, 10.0f, 0.1f) << "half way back at 2 units per second";
    loop.RunUntil([&] { return finished > 0; }, 1000);
    EXPECT_NEAR(Now() - start, 10.0f, 2.0f / 60.0f);
    EXPECT_EQ(finished, 1);
}

TEST_F(DamageEffects, FollowerStrikesEachBodyPartOnceAndStopsAtItsLimit) {
    GameObject& followerTemplate = FollowerTemplate(3);
    Dummy& first = MakeDummy({0.0f, 0.0f, 16.0f}, 0.2f);
    Dummy& second = MakeDummy({0.0f, 0.0f, 12.0f}, 0.2f);
    Dummy& third = MakeDummy({0.0f, 0.0f, 8.0f}, 0.2f);
    Dummy& never = MakeDummy({0.0f, 0.0f, 4.0f}, 0.2f);
    GameObject& follower = Launch(followerTemplate, Vector3::zero());
    int finished = 0;
    follower.GetComponent<Interface::IEffect>()->OnEffectFinish().Subscribe([&] { ++finished; });
    // Contact comes when the centres are 0.5 apart, the sum of radii 0.3 and 0.2. The first dummy
    // at z 16 is touched at z 16.5, after 1.75 s.
    loop.RunSeconds(2.5f);
    ASSERT_EQ(first.hits.size(), 1u);
    // Touched again: not damaged again.
    first.transform().SetPosition(follower.transform().position());
    // Two steps let the physics notice the new overlap before the hit count is checked.
    loop.Step(2);
    EXPECT_EQ(first.hits.size(), 1u);
    // The third dummy is touched at z 8.5, after about 5.75 s, while the end of the road takes 10
    // s. A finish by now can only come from the limit.
    loop.RunSeconds(5.0f);
    EXPECT_EQ(second.hits.size(), 1u);
    EXPECT_EQ(third.hits.size(), 1u);
    EXPECT_EQ(finished, 1) << "ended at its third body part";
    EXPECT_TRUE(never.hits.empty());
}

TEST_F(DamageEffects, FollowerWithoutLimitPassesEverythingAndEndsAtTheStart) {
    GameObject& followerTemplate = FollowerTemplate(0);
    std::vector<Dummy*> dummies;
    // Five bodies are more than the template's default limit of 3, so a follower that still obeyed
    // it would stop short.
    for (float z : {18.0f, 14.0f, 10.0f, 6.0f, 2.0f}) dummies.push_back(&MakeDummy({0.0f, 0.0f, z}, 0.2f));
    GameObject& follower = Launch(followerTemplate, Vector3::zero());
    int finished = 0;
    follower.GetComponent<Interface::IEffect>()->OnEffectFinish().Subscribe([&] { ++finished; });
    // The whole road takes 10 s at 2 units per second; the extra 0.1 s leaves room for the finish.
    loop.RunSeconds(10.1f);
    for (Dummy* d : dummies) EXPECT_EQ(d->hits.size(), 1u);
    EXPECT_EQ(finished, 1);
}

TEST_F(DamageEffects, ProjectileHitsTheFirstColliderOnAnotherLayerWithABurstFacingBack) {
    GameObject& burst = BurstTemplate(0.5f);
    GameObject& projectileTemplate = ProjectileTemplate(&burst);
    Dummy& target = MakeDummy({0.0f, 0.0f, 5.0f});
    // A plain collider that is not damageable stops a projectile too.
    auto& wall = world.CreateGameObject("Wall");
    wall.transform().SetPosition({5.0f, 0.0f, 5.0f});
    wall.AddComponent<engine::physics::SphereCollider>(Vector3::zero(), 0.5f);

    GameObject& shot = Launch(projectileTemplate, Vector3::zero(), 9);
    int finished = 0;
    shot.GetComponent<Interface::IEffect>()->OnEffectFinish().Subscribe([&] { ++finished; });
    loop.RunUntil([&] { return finished > 0; }, 200);
    ASSERT_EQ(target.hits.size(), 1u);
    EXPECT_EQ(target.hits[0].damage, 9);
    EXPECT_FALSE(shot.activeSelf());
    EXPECT_EQ(effects.IdleCount(projectileTemplate), 1u);
    // The burst stands where the hit was, turned back along the flight, and goes back after its duration.
    EXPECT_EQ(particles.IdleCount(burst), 0);
    // Slightly longer than the burst's 0.5 s, so it has played out and returned.
    loop.RunSeconds(0.6f);
    EXPECT_EQ(particles.IdleCount(burst), 1);

    GameObject& second = Launch(projectileTemplate, {5.0f, 0.0f, 0.0f}, 9);
    EXPECT_EQ(&second, &shot) << "the same instance, launched again";
    // The subscription made for the first shot is still attached to this reused instance, so the
    // counter is reset instead of subscribing again, which would count each finish twice.
    finished = 0;
    loop.RunUntil([&] { return finished > 0; }, 200);
    EXPECT_EQ(finished, 1) << "the wall ended it";
    // The single hit is from the first shot; the second flies along x 5, well clear of the dummy.
    EXPECT_EQ(target.hits.size(), 1u);
    EXPECT_EQ(particles.IdleCount(burst), 0) << "with its burst shown";
}

TEST_F(DamageEffects, ProjectileBurstTurnsBackAlongTheFlight) {
    GameObject& burst = BurstTemplate(0.5f);
    GameObject& projectileTemplate = ProjectileTemplate(&burst);
    MakeDummy({3.0f, 0.0f, 0.0f});
    // A turn of 90 degrees about y points the flight from +z to +x, towards the dummy at x 3.
    Launch(projectileTemplate, Vector3::zero(), 1, engine::math::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    // The burst starts at some point after launch and lasts 0.5 s, so it is still showing when
    // this run ends.
    loop.RunSeconds(0.5f);
    std::vector<GameObject*> shown;
    // The test holds no pointer to the burst, so it looks for the active object among the particle
    // pool's children.
    for (GameObject* o : particles.gameObject().ChildObjects())
        if (o->activeSelf()) shown.push_back(o);
    ASSERT_EQ(shown.size(), 1u);
    // The flight's 90 degrees plus a half turn of 180 give 270.
    EXPECT_NEAR(shown[0]->transform().eulerAngles().y, 270.0f, 0.01f);
}

}  // namespace
}  // namespace Tarvix::Effects::Test
