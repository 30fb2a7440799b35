/*
 * Delivers single hits to a standing serpent's body part and checks which skill the damage meter
 * books them to. A hit carries its skill as a plain source pointer, and HitDelivery hands it to
 * the part, while a hit given to the part directly has no skill behind it. The second test
 * destroys one serpent and spawns another to check where one report ends and the next begins.
 */
#include <gtest/gtest.h>

#include "tarvix/Effects/Utilities/HitDelivery.h"
#include "tarvix/Serpent/Controller/BodyPart.h"
#include "tarvix/Serpent/Controller/Segment.h"
#include "tests/support/CombatSceneFixture.h"

namespace Tarvix::App::Test {
namespace {

TEST(DamageMeter, CountsWhatEachSkillTookFromHealthAndTheSegmentsItFinished) {
    CombatSceneFixture f;
    f.SpawnBase(1, 2, 300, 4.0f);
    ASSERT_TRUE(f.RunUntilAllOnRoad());
    f.HoldSerpent();
    auto fire = f.Skill("Fire Ring");
    auto ice = f.Skill("Frost Wave");
    auto segment = f.Destroyable().front();
    auto& part = *segment->BodyParts().front()->GetComponent<Serpent::Controller::BodyPart>();
    // Read before the first hit, because the expected figures are worked out from it. With a
    // health of 400, Fire Ring takes 100, the unowned hit 50 and Frost Wave the last 250, so the
    // total is 350, which is health - 50.
    const int health = segment->HealthController()->Health();

    auto hit = [&](int damage, const void* source, bool critical) {
        auto result = CombatSceneFixture::Hit(damage, critical);
        result.SetSource(source);
        Effects::Utilities::HitDelivery::Deliver(f.world, part, result);
    };
    hit(100, fire.get(), false);
    // Not handed over by an effect: nobody's.
    part.TakeDamage(CombatSceneFixture::Hit(50));
    // The killing blow takes only what was left.
    hit(100000, ice.get(), true);
    EXPECT_LE(segment->HealthController()->Health(), 0);

    for (const auto& line : f.meter->Lines()) {
        if (line.skillName == "Fire Ring") {
            EXPECT_EQ(line.damage, 100);
            EXPECT_EQ(line.kills, 0);
            EXPECT_EQ(line.crits, 0);
        } else if (line.skillName == "Frost Wave") {
            EXPECT_EQ(line.damage, health - 150);
            EXPECT_EQ(line.kills, 1);
            EXPECT_EQ(line.crits, 1);
            EXPECT_EQ(line.critDamage, health - 150);
        } else {
            EXPECT_EQ(line.damage, 0) << line.skillName;
        }
    }
    EXPECT_EQ(f.meter->Kills(), 1);
    EXPECT_EQ(f.meter->TotalDamage(), health - 50);
    const std::string json = f.meter->DamageJson();
    EXPECT_EQ(json.front(), '{');
    EXPECT_NE(json.find("\"Fire Ring\":100"), std::string::npos) << json;
}

TEST(DamageMeter, AFollowedSerpentStartsANewReportAtItsFirstHitAndTheLastOneStaysWhenItIsGone) {
    CombatSceneFixture f;
    f.meter->Follow(f.scene.serpent);
    f.SpawnBase(1, 2, 300, 4.0f);
    ASSERT_TRUE(f.RunUntilAllOnRoad());
    f.HoldSerpent();
    auto fire = f.Skill("Fire Ring");
    // Looks the segment up anew on each call: the second call comes after the first serpent is
    // destroyed, when a part kept from before would no longer be valid.
    auto hitFirst = [&] {
        auto& part = *f.Destroyable().front()->BodyParts().front()->GetComponent<Serpent::Controller::BodyPart>();
        auto result = CombatSceneFixture::Hit(10);
        result.SetSource(fire.get());
        Effects::Utilities::HitDelivery::Deliver(f.world, part, result);
    };
    hitFirst();
    EXPECT_EQ(f.meter->TotalDamage(), 10);
    f.serpent().DestroySerpent();
    f.meter->Refresh();
    EXPECT_EQ(f.meter->TotalDamage(), 10) << "the report of a cleared field stays for its end panel";
    f.SpawnBase(1, 2, 300, 4.0f);
    ASSERT_TRUE(f.RunUntilAllOnRoad());
    f.HoldSerpent();
    hitFirst();
    // Adding the second serpent's hit to the old report would give 20.
    EXPECT_EQ(f.meter->TotalDamage(), 10) << "the new serpent's hits only";
}

}  // namespace
}  // namespace Tarvix::App::Test
