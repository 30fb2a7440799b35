#include <gtest/gtest.h>

#include <vector>

#include "kestrune/UI/DamageText/DamageText.h"
#include "kestrune/UI/FloatingText/CanvasFollower.h"
#include "tarvix/Serpent/Controller/BodyPart.h"
#include "tarvix/Serpent/Controller/MovementController.h"
#include "tarvix/Serpent/Controller/Segment.h"
#include "tests/support/SerpentSceneFixture.h"

namespace Tarvix::App::Test {
namespace {

using engine::core::GameObject;
using engine::math::Vector3;

// A short, quick serpent of plain segments, so both are on their roads soon and every hit shows its number.
void Spawn(SerpentSceneFixture& f, int stage) {
    f.config->NumberOfSegments = 3;
    f.config->SpecialSegmentLimitByType = 0;
    f.config->MinSpeed = 4.0f;
    f.config->MaxSpeed = 4.0f;
    f.Spawn(stage);
}

std::vector<GameObject*> BodyParts(const SerpentSceneFixture& f) {
    std::vector<GameObject*> parts;
    for (const auto& segment : f.Destroyable())
        for (GameObject* part : segment->BodyParts()) parts.push_back(part);
    return parts;
}

std::vector<Vector3> Placement(const SerpentSceneFixture& f) {
    std::vector<Vector3> at;
    for (GameObject* part : BodyParts(f)) at.push_back(part->transform().position());
    return at;
}

int ShownTexts(const SerpentSceneFixture& f) {
    int shown = 0;
    for (GameObject* o : f.scene.texts->gameObject().ChildObjects()) shown += o->activeSelf() ? 1 : 0;
    return shown;
}

// Every body part rides this world's road and every health bar on this world's canvas follows this world's
// body parts: nothing of the other world's managers leaks in.
void ExpectOnlyItsOwn(const SerpentSceneFixture& f) {
    EXPECT_EQ(f.serpent().model()->PathComponent(), f.game.pathComponent.get());
    for (GameObject* part : BodyParts(f)) {
        auto* movement = part->GetComponent<Serpent::Controller::MovementController>();
        ASSERT_NE(movement, nullptr);
        EXPECT_EQ(movement->pathComponent.get(), f.game.pathComponent.get()) << part->name();
    }
    int bars = 0;
    for (GameObject* o : f.scene.followerPool->gameObject().ChildObjects()) {
        if (!o->activeSelf()) continue;
        auto* follower = o->GetComponent<Kestrune::UI::FloatingText::CanvasFollower>();
        ASSERT_NE(follower, nullptr);
        ASSERT_NE(follower->target(), nullptr);
        EXPECT_EQ(&follower->target()->world(), &f.world) << o->name();
        ++bars;
    }
    EXPECT_GT(bars, 0) << "the segments on the road show their health";
}

TEST(TwoWorlds, EachSerpentCrawlsItsOwnRoadWhileBothAreStepped) {
    SerpentSceneFixture a;
    SerpentSceneFixture b(SerpentSceneFixture::FirstValidSeed(*a.game.pathGenerator, a.seed + 1));
    ASSERT_NE(a.RoadLength(), b.RoadLength()) << "two different roads";
    Spawn(a, 1);
    Spawn(b, 2);
    ASSERT_TRUE(a.RunUntilAllOnRoad());
    ASSERT_TRUE(b.RunUntilAllOnRoad());
    int framesOfA = a.world.time().frameCount;
    for (int frame = 0; frame < 90; ++frame) {
        a.Step();
        b.Step();
    }
    ExpectOnlyItsOwn(a);
    ExpectOnlyItsOwn(b);

    // A hit in one world shows its number in that world's pool only.
    int shownInA = ShownTexts(a);
    BodyParts(b).front()->GetComponent<Serpent::Controller::BodyPart>()->TakeDamage(*SerpentSceneFixture::Hit(1));
    EXPECT_EQ(ShownTexts(b), 1);
    EXPECT_EQ(ShownTexts(a), shownInA);

    // The same road and serpent alone end up in the same place: the other world changed nothing.
    SerpentSceneFixture alone(a.seed);
    Spawn(alone, 1);
    ASSERT_TRUE(alone.RunUntilAllOnRoad());
    ASSERT_EQ(alone.world.time().frameCount, framesOfA);
    alone.Step(90);
    EXPECT_EQ(Placement(alone), Placement(a));
}

}  // namespace
}  // namespace Tarvix::App::Test
