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
    const int health = segment->HealthController()->Health();

    auto hit = [&](int damage, const void* source) {
        auto result = CombatSceneFixture::Hit(damage);
        result.SetSource(source);
        Effects::Utilities::HitDelivery::Deliver(f.world, part, result);
    };
    hit(100, fire.get());
    // Not handed over by an effect: nobody's.
    part.TakeDamage(CombatSceneFixture::Hit(50));
    // The killing blow takes only what was left.
    hit(100000, ice.get());
    EXPECT_LE(segment->HealthController()->Health(), 0);

    for (const auto& line : f.meter->Lines()) {
        if (line.skillName == "Fire Ring") {
            EXPECT_EQ(line.damage, 100);
            EXPECT_EQ(line.kills, 0);
        } else if (line.skillName == "Frost Wave") {
            EXPECT_EQ(line.damage, health - 150);
            EXPECT_EQ(line.kills, 1);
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

}  // namespace
}  // namespace Tarvix::App::Test
