/*
 * Plays the combat scene through a fixture and checks how skills choose targets, how their effects
 * live and return to the pool, and what a pause does. The tests share one pattern: put a serpent
 * on the road, start chosen skills, step the world, then read the pool, the body parts and the
 * skills. Strikes differ from the other effects in that they become children of the body parts
 * they hit and die with them, so several tests look for them there and not under the pool.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/core/Random.h"
#include "kestrune/Projectile/ProjectileController.h"
#include "tarvix/Effects/Controller/DamageAreaController.h"
#include "tarvix/Effects/Controller/DamageOnTargetController.h"
#include "tarvix/Effects/Controller/DamagePathFollower.h"
#include "tarvix/Player/Skill/Model/SkillTarget.h"
#include "tarvix/Player/Skill/Model/TargetSelector.h"
#include "tarvix/Serpent/Controller/BodyPart.h"
#include "tarvix/Serpent/Controller/Segment.h"
#include "tests/support/CombatSceneFixture.h"

namespace Tarvix::App::Test {
namespace {

using engine::core::GameObject;
using Player::Skill::Enum::SkillTargetType;
using Serpent::Controller::BodyPart;
using SegmentPtr = CombatSceneFixture::SegmentPtr;

// One skill of each kind, as the content has them.
const char* const AREA_AT_PLAYER = "Frost Wave";
const char* const AREA_ON_ROAD = "Poison Pool";
const char* const TARGETED = "Lightning Strike";
const char* const PROJECTILE = "Sling Stones";

class CombatSceneTest : public testing::Test {
protected:
    // The framework builds a new test object for each test, so each one starts from a fresh world
    // and its own pools.
    CombatSceneFixture f;

    std::vector<CombatSceneFixture::SkillPtr> OneOfEachKind() const {
        return {f.Skill(PROJECTILE), f.Skill(AREA_AT_PLAYER), f.Skill(AREA_ON_ROAD), f.Skill(TARGETED)};
    }
    // A serpent standing on the road with every body part placed.
    void StandingSerpent(int segments = 5, int health = 100000) {
        // Holding comes last, since a serpent stopped earlier could leave segments short of the
        // road. The helper returns void because ASSERT_TRUE leaves by a plain return.
        f.SpawnBase(1, segments, health, 6.0f);
        ASSERT_TRUE(f.RunUntilAllOnRoad());
        f.HoldSerpent();
    }
    // Maps body parts back to their segments by searching each segment's list. The result is a
    // set, so its size is the number of distinct segments hit: three parts of one segment give 1.
    // A part that belongs to none of the given segments adds nothing.
    static std::set<const Serpent::Controller::Segment*> SegmentsOf(const std::vector<BodyPart*>& parts,
                                                                    const std::vector<SegmentPtr>& segments) {
        std::set<const Serpent::Controller::Segment*> owners;
        for (BodyPart* part : parts)
            for (const SegmentPtr& s : segments) {
                auto bodies = s->BodyParts();
                if (std::find(bodies.begin(), bodies.end(), &part->gameObject()) != bodies.end()) owners.insert(s.get());
            }
        return owners;
    }
};

TEST_F(CombatSceneTest, TargetingByTypeWithAndWithoutTheSameSegmentRule) {
    StandingSerpent(5);
    TargetSelector selector(f.scene.serpent);
    const std::vector<SegmentPtr> segments = f.Destroyable();
    SegmentPtr rearmost = f.serpent().GetFirstVisibleSegment();
    SegmentPtr foremost = f.serpent().GetLastVisibleSegment();
    ASSERT_NE(rearmost, foremost);

    struct Case {
        SkillTargetType type;
        SegmentPtr expected;
    };
    // Closest has to pick the first visible segment and Furthest the last. With one segment to
    // draw from, three targets come from it whether or not the same-segment rule is on; the rule
    // adds that the three parts differ.
    for (const Case& c : {Case{SkillTargetType::Closest, rearmost}, Case{SkillTargetType::Furthest, foremost}}) {
        std::vector<BodyPart*> loose = selector.GetTargetBodyParts(c.type, false, 3);
        EXPECT_EQ(loose.size(), 3u);
        EXPECT_EQ(SegmentsOf(loose, segments), (std::set<const Serpent::Controller::Segment*>{c.expected.get()}));
        std::vector<BodyPart*> same = selector.GetTargetBodyParts(c.type, true, 3);
        EXPECT_EQ(same.size(), 3u);
        EXPECT_EQ(std::set<BodyPart*>(same.begin(), same.end()).size(), 3u) << "distinct body parts";
        EXPECT_EQ(SegmentsOf(same, segments), (std::set<const Serpent::Controller::Segment*>{c.expected.get()}));
        std::vector<BodyPart*> all = selector.GetTargetBodyParts(c.type, true, 10);
        EXPECT_EQ(all.size(), static_cast<std::size_t>(c.expected->NumberOfBodyParts())) << "at most the active ones";
    }

    // Random: one segment draw, then one body part draw, per target.
    engine::core::Random::init(7);
    // Seeding with 7 twice replays the same sequence, so this loop has to draw in the same order
    // as the selector: segment, then part, twelve times. An extra draw on either side shifts all
    // later ones and the lists part ways.
    std::vector<BodyPart*> expected;
    for (int i = 0; i < 12; ++i) expected.push_back(f.serpent().GetRandomVisibleSegment()->GetRandomBodyPart());
    engine::core::Random::init(7);
    std::vector<BodyPart*> random = selector.GetTargetBodyParts(SkillTargetType::Random, false, 12);
    EXPECT_EQ(random, expected);
    EXPECT_GT(SegmentsOf(random, segments).size(), 1u) << "targets from several segments";
    EXPECT_EQ(SegmentsOf(selector.GetTargetBodyParts(SkillTargetType::Random, true, 4), segments).size(), 1u);

    // With the serpent gone there is nothing to choose from, and both the ordered and the random
    // choice must give an empty list.
    f.serpent().DestroySerpent();
    EXPECT_TRUE(selector.GetTargetBodyParts(SkillTargetType::Furthest, true, 3).empty());
    EXPECT_TRUE(selector.GetTargetBodyParts(SkillTargetType::Random, false, 3).empty());
}

TEST_F(CombatSceneTest, StrikesAttachToTheirTargetsAndFollowThem) {
    StandingSerpent(3);
    f.StartWithSkills(1, {f.Skill(TARGETED)}, 0);
    auto& skill = static_cast<SkillTarget&>(*f.Skill(TARGETED));
    // The total of 9 below is 3 times 3, so a change to either number in the content stops the
    // test here and not at a puzzling count.
    ASSERT_EQ(skill.targetAmount, 3);
    ASSERT_EQ(skill.numberOfInstances, 3);
    f.Step();
    int attached = 0;
    for (const SegmentPtr& s : f.Destroyable())
        for (GameObject* part : s->BodyParts())
            for (GameObject* child : part->ChildObjects()) {
                // Any child of a body part must be a strike at this point. A zero local position
                // under the part is what makes it follow: the part's movement carries it along.
                auto* strike = child->GetComponent<Effects::Controller::DamageOnTargetController>();
                ASSERT_NE(strike, nullptr);
                EXPECT_EQ(strike->Target(), part->GetComponent<BodyPart>());
                EXPECT_EQ(child->transform().localPosition(), engine::math::Vector3::zero());
                ++attached;
            }
    EXPECT_EQ(attached, 9) << "three targets, three strikes each";
}

TEST_F(CombatSceneTest, OneSkillOfEachKindKillsSegmentsWithoutMakingOrLosingEffectsAfterWarmUp) {
    const std::vector<CombatSceneFixture::SkillPtr> active = OneOfEachKind();
    auto made = [&](const char* skill) { return f.combat.effectsPool->CreatedCount(*f.Skill(skill)->skillTemplate); };
    auto isStrike = [](const GameObject* o) { return o->GetComponent<Effects::Controller::DamageOnTargetController>() != nullptr; };
    // The strikes in existence, idle or sitting on a body part.
    auto strikes = [&] {
        int n = 0;
        // Objects already marked for destruction are left out, or a dying strike and its
        // replacement would both count in the same frame.
        for (GameObject* o : f.world.MainScene().AllObjects()) n += !o->IsDestroyPending() && isStrike(o) ? 1 : 0;
        return n;
    };
    // Warm-up. With nothing to hit, every projectile, area and follower lives its longest, so their pools
    // reach the most the fight can need; then the serpent comes and the strikes' pool fills.
    f.StartWithSkills(1, active, 0);
    f.RunSeconds(10.0f);
    // Segments that take a few hits of the strongest of them, whatever the content's damage, so strikes
    // still sit on body parts when those die.
    int strongest = 0;
    for (const auto& skill : active) strongest = std::max(strongest, skill->BaseDamage());
    // If the strongest hit is 50, the health passed is 10 * 4 * 50 = 2000; shared evenly over ten
    // segments that is 200 each, or four such hits.
    f.SpawnBase(1, 10, 10 * 4 * strongest, 4.0f);
    int destroyed = 0;
    f.serpent().OnSegmentDestroyed.Subscribe([&] { ++destroyed; });
    ASSERT_TRUE(f.RunUntilAllOnRoad());
    f.config->MinSpeed = f.config->MaxSpeed = 0.5f;
    int mostStrikes = 0;
    // The peak over these 300 steps becomes the ceiling for the rest of the fight.
    for (int frame = 0; frame < 60 * 5; ++frame) {
        f.Step();
        mostStrikes = std::max(mostStrikes, strikes());
    }
    std::map<std::string, int> before;
    // Taken only after the warm-up, so that whatever the pools make from here on shows up as a
    // difference at the end.
    for (const auto& skill : active) before[skill->skillName] = made(skill->skillName.c_str());
    ASSERT_GT(mostStrikes, 0);

    // Refs are kept instead of plain pointers because a Ref turns false once its object is
    // destroyed, which is how the loop below notices a loss. The id still names the entry after
    // that.
    std::map<std::uint64_t, engine::core::Ref<GameObject>> seen;
    int strikesLost = 0;
    for (int frame = 0; frame < 60 * 90 && destroyed < 10; ++frame) {
        for (std::uint64_t id : f.EffectObjects())
            if (!seen.count(id))
                for (GameObject* o : f.world.MainScene().AllObjects())
                    if (o->GetInstanceID() == id) seen[id] = engine::core::Ref<GameObject>(o);
        std::map<std::uint64_t, bool> wasStrike;
        // Asked before the step, because a destroyed object can no longer be searched for its
        // component.
        for (const auto& [id, object] : seen) wasStrike[id] = object && isStrike(object.get());
        f.Step();
        for (auto it = seen.begin(); it != seen.end();) {
            if (it->second) {
                ++it;
                continue;
            }
            EXPECT_TRUE(wasStrike[it->first]) << "only strikes go, with the body parts they sit on";
            ++strikesLost;
            it = seen.erase(it);
        }
        ASSERT_LE(strikes(), mostStrikes) << "a strike is only made to replace one lost";
    }
    EXPECT_EQ(destroyed, 10) << "the fight kills the whole serpent";
    EXPECT_GT(strikesLost, 0);
    // The targeted skill is left out: its strikes die with body parts, so its pool may have to
    // make new ones.
    for (const char* skill : {PROJECTILE, AREA_AT_PLAYER, AREA_ON_ROAD})
        EXPECT_EQ(made(skill), before[skill]) << skill << ": nothing new after the warm-up";
    for (const auto& line : f.meter->Lines()) {
        bool fighting = std::any_of(active.begin(), active.end(), [&](const auto& s) { return s->skillName == line.skillName; });
        if (fighting) {
            EXPECT_GT(line.damage, 0) << line.skillName;
        } else {
            EXPECT_EQ(line.damage, 0) << line.skillName;
        }
    }
}

TEST_F(CombatSceneTest, APauseFreezesEveryEffectAndCooldownButAReadySkillFiresOnce) {
    StandingSerpent(5);
    f.StartWithSkills(1, OneOfEachKind(), 0);
    f.TouchAt(f.Destroyable().back()->BodyParts().front()->transform().position());
    f.RunSeconds(1.2f);
    // What moves and counts, as it is when the pause begins.
    struct Snapshot {
        std::map<const GameObject*, engine::math::Vector3> positions;
        std::map<const void*, int> ticks;
        std::map<const void*, float> lives;
        std::map<const void*, float> cooldowns;
        std::map<const void*, int> uses;
    };
    auto snapshot = [&] {
        Snapshot s;
        // Idle effects are skipped, so only those in play are compared. Strikes are not found
        // here, as they hang under body parts; the next loop collects them.
        for (GameObject* o : f.combat.effectsPool->gameObject().ChildObjects()) {
            if (!o->activeSelf()) continue;
            s.positions[o] = o->transform().position();
            if (auto* a = o->GetComponent<Effects::Controller::DamageAreaController>()) s.ticks[a] = a->GetTick()->CurrentTick();
            if (auto* p = o->GetComponent<Kestrune::Projectile::ProjectileController>()) s.lives[p] = p->LifeTime();
        }
        for (const SegmentPtr& seg : f.Destroyable())
            for (GameObject* part : seg->BodyParts())
                for (GameObject* child : part->ChildObjects())
                    if (auto* t = child->GetComponent<Effects::Controller::DamageOnTargetController>()) s.ticks[t] = t->GetTick()->CurrentTick();
        for (const auto& skill : f.skills().PlayerSkills()) s.cooldowns[skill.get()] = skill->RemainingCooldown();
        return s;
    };
    // Pause on a frame in which the projectile skill has just become ready.
    auto projectile = f.Skill(PROJECTILE);
    // Waiting for readiness first makes the case exact: the skill is due when time stops. The
    // counter is subscribed after the wait, so earlier shots are not in it.
    ASSERT_TRUE(f.RunUntil([&] { return !projectile->IsOnCooldown(); }, 120));
    int used = 0;
    f.skills().OnSkillUsed.Subscribe([&](Player::Skill::Model::SkillBase& s) { used += &s == projectile.get() ? 1 : 0; });
    Snapshot before = snapshot();
    std::map<const void*, std::int64_t> damageBefore;
    f.world.SetTimeScale(0.0f);
    f.Step(180);
    Snapshot after = snapshot();
    EXPECT_EQ(used, 1) << "the ready skill fired once";
    // Walks the earlier snapshot only, so the projectiles that the one permitted shot brings out
    // during the pause are not compared with anything.
    for (const auto& [o, position] : before.positions) EXPECT_EQ(after.positions[o], position) << o->name();
    for (const auto& [e, tick] : before.ticks) EXPECT_EQ(after.ticks[e], tick);
    for (const auto& [p, life] : before.lives) EXPECT_EQ(after.lives[p], life);
    for (const auto& [skill, left] : before.cooldowns) {
        if (skill != projectile.get()) {
            EXPECT_EQ(after.cooldowns[skill], left);
        }
    }
    // Firing started a new cooldown, and with time at 0 it cannot run down. That is also why 180
    // steps give one shot and not several.
    EXPECT_GT(after.cooldowns[projectile.get()], 0.0f) << "its new cooldown is frozen";
    f.world.SetTimeScale(1.0f);
    f.RunSeconds(1.0f);
    EXPECT_GT(used, 1);
}

TEST_F(CombatSceneTest, AStrikeOnABodyPartThatDiesGoesWithItAndThePoolMakesANewOne) {
    StandingSerpent(3);
    f.StartWithSkills(1, {f.Skill(TARGETED)}, 1);
    f.Step();
    SegmentPtr target = f.serpent().GetLastVisibleSegment();
    std::vector<engine::core::Ref<GameObject>> strikes;
    for (GameObject* part : target->BodyParts())
        for (GameObject* child : part->ChildObjects()) strikes.emplace_back(child);
    ASSERT_EQ(strikes.size(), 1u);
    // Read before the kill, as the later wait looks for a total above it. The damage of 1000000 is
    // ten times the helper's default health of 100000, so one blow is enough.
    const int made = f.combat.effectsPool->CreatedCount();
    // The segment dies while the strike lingers on it.
    target->HealthController()->TakeDamage(1000000);
    f.Step();
    EXPECT_FALSE(strikes[0]) << "gone with its body part";
    // A destroyed strike must not be handed back as idle, or the pool would later give out an
    // object that is gone.
    EXPECT_EQ(f.combat.effectsPool->IdleCount(*f.Skill(TARGETED)->skillTemplate), 0u);
    ASSERT_TRUE(f.RunUntil([&] { return f.combat.effectsPool->CreatedCount() > made; }, 60 * 5));
    f.RunSeconds(2.0f);
    for (GameObject* o : f.combat.effectsPool->gameObject().ChildObjects()) EXPECT_FALSE(o->IsDestroyPending());
}

TEST_F(CombatSceneTest, ProjectilesFlyTheWayTheTouchTurnedThePlayerCharacter) {
    StandingSerpent(5);
    f.StartWithSkills(1, {f.Skill(PROJECTILE)}, 4);
    GameObject* aimed = f.Destroyable().back()->BodyParts().front();
    f.TouchAt(aimed->transform().position());
    f.Step();
    engine::math::Vector3 from = f.player().transform().position();
    engine::math::Vector3 to = aimed->transform().position() - from;
    // The angle is measured from the z axis towards x, in degrees, to match a yaw: an offset of
    // (1, 0, 1) gives 45.
    float facing = std::atan2(to.x, to.z) * 57.2957795f;
    ASSERT_TRUE(f.RunUntil([&] { return f.combat.effectsPool->CreatedCount() >= 4; }, 60));
    std::vector<float> offsets;
    for (GameObject* o : f.combat.effectsPool->gameObject().ChildObjects()) {
        // Brought into the range -180 to 180 so that headings on either side of north compare
        // properly: a yaw of 350 with a facing of 10 gives 340, which becomes -20.
        float yaw = o->transform().eulerAngles().y - facing;
        while (yaw > 180.0f) yaw -= 360.0f;
        while (yaw < -180.0f) yaw += 360.0f;
        offsets.push_back(yaw);
    }
    std::sort(offsets.begin(), offsets.end());
    // Four projectiles, 15 degrees apart and centred on the facing. With a facing of 90 they fly
    // at 67.5, 82.5, 97.5 and 112.5. Sorting first makes the order in the pool irrelevant.
    const float expected[] = {-22.5f, -7.5f, 7.5f, 22.5f};
    ASSERT_EQ(offsets.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(offsets[i], expected[i], 0.01f);
}

}  // namespace
}  // namespace Tarvix::App::Test
