/*
 * Tests skill levels, cooldowns, the unlocking of skills by stage and the effects that a used
 * skill places in the world. The plain tests mostly work on bare skill objects, while the SkillUse
 * tests run in a world with an effects pool and a road. There a skill gets a template, damage and
 * attributes, is reset and raised to level 1, and is then used by a caster. The results are read
 * from the pool's child objects, the skill's last damage result or a dummy's hits. Areas are
 * placed at the moment of use, but projectiles wait for a SkillController on the caster to launch
 * them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/FrameLoop.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "tarvix/Effects/Controller/DamageAreaController.h"
#include "tarvix/Effects/Utilities/EffectsPool.h"
#include "tarvix/Player/Controller/SkillController.h"
#include "tarvix/Player/Damage/Model/AttackDamageStrategy.h"
#include "tarvix/Player/Skill/Model/SkillAtPlayerLocation.h"
#include "tarvix/Player/Skill/Model/SkillAtRandomPathPosition.h"
#include "tarvix/Player/Skill/Model/SkillConfig.h"
#include "tarvix/Player/Skill/Model/SkillProjectile.h"
#include "tarvix/Player/Skill/Model/SkillTarget.h"
#include "tests/tarvix/Effects/EffectTestWorld.h"
#include "tests/tarvix/Player/FixedAttributes.h"

namespace Tarvix::Player::Skill::Test {
namespace {

using engine::core::GameObject;
using Enum::LevelModifierType;
using Model::LevelModifier;
using Model::LevelUp;
using Player::Test::FixedPlayerAttributes;
using Player::Test::FixedTemporaryAttributes;

LevelUp Level(std::vector<LevelModifier> modifiers) { return LevelUp{std::move(modifiers)}; }
LevelModifier Mod(LevelModifierType type, float value) { return LevelModifier{type, value}; }

// Several modifiers of one type add up, so 0.5 and 1.0 give 1.5 and not their product. A type that
// is missing, or an empty list, gives 1, which is neutral both for a multiplier and for a count.
TEST(LevelModifier, SumsTheModifiersOfATypeOrGivesOne) {
    std::vector<LevelModifier> level{Mod(LevelModifierType::Damage, 0.5f), Mod(LevelModifierType::Damage, 1.0f)};
    EXPECT_FLOAT_EQ(LevelModifier::GetValueByType(LevelModifierType::Damage, level), 1.5f);
    EXPECT_FLOAT_EQ(LevelModifier::GetValueByType(LevelModifierType::Target, level), 1.0f);
    EXPECT_FLOAT_EQ(LevelModifier::GetValueByType(LevelModifierType::NumberOfInstances, {}), 1.0f);
    EXPECT_FLOAT_EQ(LevelModifier::DEFAULT_VALUE, 1.0f);
}

// Each level replaces the values of the level before it instead of adding to them. Level 1 sets 3
// targets and 2 instances, but level 2 lists no instances and so drops back to 1 instead of
// keeping 2.
TEST(SkillLevels, TablesGiveAbsoluteValuesAndTheLevelStopsAtTheTable) {
    SkillTarget skill;
    skill.levelModifiers = {Level({Mod(LevelModifierType::Target, 3), Mod(LevelModifierType::NumberOfInstances, 2)}),
                            Level({Mod(LevelModifierType::Target, 2.9f)}),
                            Level({Mod(LevelModifierType::NumberOfInstances, 1), Mod(LevelModifierType::NumberOfInstances, 3)})};
    struct Expected {
        int targets, instances;
    };
    // The second row shows that 2.9 targets are cut down to 2, not rounded to 3. The third shows a
    // missing target entry giving 1, and two instance entries, 1 and 3, adding up to 4.
    const Expected levels[] = {{3, 2}, {2, 1}, {1, 4}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(skill.IsMaxLevel());
        skill.LevelUpSkill();
        EXPECT_EQ(skill.Level(), i + 1);
        EXPECT_EQ(skill.targetAmount, levels[i].targets) << "level " << i + 1;
        EXPECT_EQ(skill.numberOfInstances, levels[i].instances) << "level " << i + 1;
    }
    EXPECT_TRUE(skill.IsMaxLevel());
    // One more level-up at the end of the table is harmless: the level stays at 3, the number of
    // entries.
    skill.LevelUpSkill();
    EXPECT_EQ(skill.Level(), 3);
    skill.ResetSkill();
    EXPECT_EQ(skill.Level(), 0);
}

TEST(SkillLevels, NewAssetsHaveFourEmptyLevelsAndTheDefaults) {
    SkillAtPlayerLocation area;
    EXPECT_EQ(area.levelModifiers.size(), 4u);
    EXPECT_EQ(area.damageMultiplier, 1.0f);
    Model::SkillProjectile projectile;
    EXPECT_EQ(projectile.angleBetweenProjectiles, 15.0f);
    EXPECT_EQ(projectile.numberOfProjectiles, 1);
    EXPECT_EQ(Model::SkillProjectile::SKILL_ACTIVATION_DELAY, 0.3f);
    // With no levels at all there is nothing to read at the reset and nowhere to climb, so the
    // count stays at 1 and the level at 0.
    projectile.levelModifiers.clear();
    projectile.ResetSkill();
    EXPECT_EQ(projectile.numberOfProjectiles, 1) << "a table without levels counts as one projectile";
    projectile.LevelUpSkill();
    EXPECT_EQ(projectile.Level(), 0);
}

TEST(SkillLevels, ADamageLevelSetsTheMultiplier) {
    SkillAtPlayerLocation skill;
    skill.levelModifiers = {Level({Mod(LevelModifierType::Damage, 0.5f), Mod(LevelModifierType::Damage, 1.0f)}), Level({})};
    skill.LevelUpSkill();
    EXPECT_FLOAT_EQ(skill.damageMultiplier, 1.5f);
    skill.LevelUpSkill();
    EXPECT_FLOAT_EQ(skill.damageMultiplier, 1.0f) << "a level that lists no multiplier means 1";
}

// The two attack speeds are added to 1 and divide the base cooldown: 2 / (1 + 0.25 + 0.25) =
// 1.3333 seconds.
TEST(SkillCooldown, AttackSpeedOfBothSourcesShortensIt) {
    engine::core::World world;
    auto& caster = world.CreateGameObject("Caster");
    SkillAtPlayerLocation skill;
    skill.cooldown = 2.0f;
    FixedPlayerAttributes player;
    player.attackSpeed = 0.25f;
    FixedTemporaryAttributes temporary;
    temporary.attackSpeed = 0.25f;
    // The skill is given the addresses of both attribute objects, which is why the later change to
    // the temporary one reaches it without a second Initialize.
    skill.Initialize(&player, &temporary);
    skill.ResetSkill();
    EXPECT_FALSE(skill.IsOnCooldown());
    skill.UseSkill(caster);
    EXPECT_TRUE(skill.IsOnCooldown());
    EXPECT_NEAR(skill.RemainingCooldown(), 1.3333f, 1e-4f);
    // Read at the moment of use.
    temporary.attackSpeed = 1.0f;
    // UseSkill does not refuse a use during the cooldown. It starts the cooldown afresh with the
    // current speeds, here 2 / (1 + 0.25 + 1) = 0.8889 seconds.
    skill.UseSkill(caster);
    EXPECT_NEAR(skill.RemainingCooldown(), 2.0f / 2.25f, 1e-5f);
}

// An entry counts when its stage is at or below the one asked for, and the result keeps the order
// of the list, not of the stages. Stage 1 therefore gives b before a, and stage 3 gives a three
// times, because duplicates are kept. The pointers are compared, so these must be the very same
// skill objects.
TEST(SkillConfig, UnlockedSkillsUpToTheStageInListOrder) {
    auto a = std::make_shared<SkillAtPlayerLocation>();
    auto b = std::make_shared<SkillAtPlayerLocation>();
    Model::SkillConfig config;
    config.skillsPerStage = {{2, a}, {1, b}, {3, a}, {1, a}};
    EXPECT_EQ(config.GetUnlockedSkills(1), (std::vector<std::shared_ptr<Model::SkillBase>>{b, a}));
    EXPECT_EQ(config.GetUnlockedSkills(3), (std::vector<std::shared_ptr<Model::SkillBase>>{a, b, a, a}));
    EXPECT_TRUE(config.GetUnlockedSkills(0).empty());
}

// Skills that place effects, in a world with the effects pool, a road 20 long and dummies to hit.
class SkillUse : public Effects::Test::EffectTestWorld {
protected:
    FixedPlayerAttributes player;
    FixedTemporaryAttributes temporary;

    // Builds the area in the template world, so that it serves only as a pattern for the pool's
    // instances. The trigger sphere of radius 1 decides who is hit, and the single tick keeps a
    // dummy in reach to one hit per use.
    GameObject& AreaTemplate() {
        auto& o = world.Templates().CreateGameObject("Area");
        o.AddComponent<engine::physics::SphereCollider>(engine::math::Vector3::zero(), 1.0f).isTrigger = true;
        o.AddComponent<Effects::Controller::DamageAreaController>().tickAmount = 1;
        return o;
    }
    // Sets the skill's fields before Initialize, then resets it and raises it to level 1. A test
    // that wants its own level table must assign levelModifiers before calling this, as the first
    // level is applied here. The skill keeps using the fixture's attributes and world, so it must
    // not outlive the fixture.
    void Prepare(Model::SkillBase& skill, GameObject& effect, int baseDamage) {
        skill.skillTemplate = engine::core::Ref(&effect);
        skill.baseDamage = baseDamage;
        skill.cooldown = 1.0f;
        skill.damageTypeStrategy = std::make_shared<Damage::Model::AttackDamageStrategy>();
        skill.Initialize(&player, &temporary, &world);
        skill.ResetSkill();
        skill.LevelUpSkill();
    }
};

TEST_F(SkillUse, AtPlayerLocationScalesTheCalculatedDamage) {
    GameObject& area = AreaTemplate();
    SkillAtPlayerLocation skill;
    skill.levelModifiers = {Level({Mod(LevelModifierType::Damage, 1.5f)})};
    Prepare(skill, area, 7);
    auto& caster = world.CreateGameObject("Caster");
    caster.transform().SetPosition({4.0f, 0.0f, 4.0f});
    // The dummy stands 0.5 from the caster, well inside the area's radius of 1.
    Effects::Test::Dummy& target = MakeDummy({4.0f, 0.0f, 4.5f});
    skill.UseSkill(caster);
    EXPECT_EQ(skill.LatestDamageResult().Damage(), 10) << "7 x 1.5 truncated";
    EXPECT_EQ(skill.LatestDamageResult().Source(), &skill);
    // The damage result is ready as soon as UseSkill returns, but the hit itself needs a frame of
    // the loop.
    loop.Step();
    ASSERT_EQ(target.hits.size(), 1u);
    EXPECT_EQ(target.hits[0].damage, 10);
}

// The order of random draws matters: a seeded run gives the same positions only if the critical
// test takes its number before the position does.
TEST_F(SkillUse, AtRandomPathPositionDrawsAfterTheCriticalTestAndStaysOnTheRoad) {
    GameObject& area = AreaTemplate();
    Model::SkillAtRandomPathPosition skill;
    Prepare(skill, area, 5);
    EXPECT_FLOAT_EQ(skill.MaxDistance(), 20.0f);
    auto& caster = world.CreateGameObject("Caster");
    engine::core::Random::init(42);
    // Replays the skill's own sequence by hand: one value is thrown away, and the next draw, over
    // the road's length of 20, is the expected distance. The generator is then seeded with 42
    // again so that the skill meets the same numbers.
    engine::core::Random::value();  // the critical test
    float expected = engine::core::Random::range(0.0f, 20.0f);
    engine::core::Random::init(42);
    skill.UseSkill(caster);
    GameObject* placed = nullptr;
    // The pool keeps its instances as children of its own object, and only an active one is in
    // use.
    for (GameObject* o : effects.gameObject().ChildObjects())
        if (o->activeSelf()) placed = o;
    ASSERT_NE(placed, nullptr);
    EXPECT_NEAR(placed->transform().position().z, expected, 1e-3f);

    // A shorter road than the one measured at the reset: never beyond its end.
    loop.Step(2);
    // The skill is not reset after this, so it goes on drawing distances between 0 and the old
    // length of 20.
    SetRoad(5.0f);
    int atTheEnd = 0;
    for (int i = 0; i < 40; ++i) {
        skill.UseSkill(caster);
        for (GameObject* o : effects.gameObject().ChildObjects()) {
            if (!o->activeSelf()) continue;
            EXPECT_LE(o->transform().position().z, 5.0f + 1e-3f);
            atTheEnd += std::abs(o->transform().position().z - 5.0f) < 1e-3f ? 1 : 0;
        }
        loop.Step(2);
    }
    // Draws beyond the new length are held at the end, not wrapped round to its start.
    EXPECT_GT(atTheEnd, 20);
}

// Neighbouring projectiles are 15 degrees apart and the fan is centred on the facing, so the angle
// is (i - (count - 1) / 2) x 15. For the first of 4 that is -1.5 x 15 = -22.5. An odd count has
// one shot straight ahead, an even count has none.
TEST_F(SkillUse, ProjectilesFanOutAroundTheFacing) {
    Model::SkillProjectile skill;
    struct Case {
        int count;
        std::vector<float> angles;
    };
    const Case cases[] = {{1, {0.0f}}, {2, {-7.5f, 7.5f}}, {3, {-15.0f, 0.0f, 15.0f}}, {4, {-22.5f, -7.5f, 7.5f, 22.5f}}};
    for (const Case& c : cases)
        for (int i = 0; i < c.count; ++i) EXPECT_FLOAT_EQ(skill.ProjectileAngle(i, c.count), c.angles[static_cast<std::size_t>(i)]);
}

TEST_F(SkillUse, ProjectilesLeaveFromTheSpawnPointAfterTheDelayWithTheCasterTurnedThen) {
    auto& shot = world.Templates().CreateGameObject("Shot");
    Model::SkillProjectile skill;
    skill.levelModifiers = {Level({Mod(LevelModifierType::NumberOfInstances, 4)})};
    Prepare(skill, shot, 3);
    auto& caster = world.CreateGameObject("Caster");
    // The caster stays inactive until the spawn point is assigned, so the controller never runs
    // half wired.
    caster.SetActive(false);
    auto& controller = caster.AddComponent<Controller::SkillController>();
    auto& spawn = world.CreateGameObject("Spawn");
    spawn.transform().SetParent(&caster.transform(), false);
    spawn.transform().SetLocalPosition({0.0f, 0.5f, 1.0f});
    controller.skillSpawnPosition = engine::core::Ref(&spawn);
    caster.SetActive(true);

    skill.UseSkill(caster);
    EXPECT_EQ(effects.CreatedCount(), 0) << "nothing before the delay";
    // Turning the caster after the use but before the launch shows which facing counts. If
    // position and rotation were taken at the use, the shots would leave at x = 0 and fan out
    // around 0 degrees.
    caster.transform().SetRotation(engine::math::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    // The delay is 0.3 seconds: 0.25 is still too early, and the further 0.1 passes it.
    loop.RunSeconds(0.25f);
    EXPECT_EQ(effects.CreatedCount(), 0);
    loop.RunSeconds(0.1f);
    ASSERT_EQ(effects.CreatedCount(), 4);
    std::vector<float> yaws;
    for (GameObject* o : effects.gameObject().ChildObjects()) {
        EXPECT_NEAR(o->transform().position().x, 1.0f, 1e-4f) << "the spawn point, turned with the caster";
        EXPECT_NEAR(o->transform().position().y, 0.5f, 1e-4f);
        yaws.push_back(o->transform().eulerAngles().y);
    }
    // The four fan angles are added to the caster's yaw of 90, from 90 - 22.5 = 67.5 up to 90 +
    // 22.5 = 112.5, in the order in which the shots were created.
    const float expected[] = {67.5f, 82.5f, 97.5f, 112.5f};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(yaws[i], expected[i], 1e-3f);
}

TEST_F(SkillUse, TheLaunchWaitsOnGameTimeAndGoesWithItsScheduler) {
    auto& shot = world.Templates().CreateGameObject("Shot");
    Model::SkillProjectile skill;
    Prepare(skill, shot, 3);
    auto& caster = world.CreateGameObject("Caster");
    auto& controller = caster.AddComponent<Controller::SkillController>();
    skill.UseSkill(caster);
    // With a time scale of 0 the loop still steps through two seconds, but no game time passes, so
    // the 0.3 second delay does not move.
    world.SetTimeScale(0.0f);
    loop.RunSeconds(2.0f);
    EXPECT_EQ(effects.CreatedCount(), 0) << "paused, the delay does not pass";
    world.SetTimeScale(1.0f);
    loop.RunSeconds(0.35f);
    EXPECT_EQ(effects.CreatedCount(), 1);
    // A use whose scheduler is switched off before the delay is over fires nothing, as a routine of it.
    skill.UseSkill(caster);
    EXPECT_EQ(controller.PendingLaunches(), 1u);
    // Switching the caster off drops the waiting launch, and switching it on again does not bring
    // it back.
    caster.SetActive(false);
    caster.SetActive(true);
    loop.RunSeconds(1.0f);
    EXPECT_EQ(effects.CreatedCount(), 1);
    EXPECT_EQ(controller.PendingLaunches(), 0u);
}

// Without a SkillController there is nothing to time the launch, so no projectile ever appears.
// The cooldown starts all the same.
TEST_F(SkillUse, ProjectilesNeedTheSchedulerOnTheCaster) {
    auto& shot = world.Templates().CreateGameObject("Shot");
    Model::SkillProjectile skill;
    Prepare(skill, shot, 3);
    auto& caster = world.CreateGameObject("Caster");
    skill.UseSkill(caster);
    EXPECT_TRUE(skill.IsOnCooldown()) << "the use is spent";
    loop.RunSeconds(1.0f);
    EXPECT_EQ(effects.CreatedCount(), 0);
}

}  // namespace
}  // namespace Tarvix::Player::Skill::Test
