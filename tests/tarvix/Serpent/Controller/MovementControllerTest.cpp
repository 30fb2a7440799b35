/*
 * Checks how an object is placed on the road for a given distance. UpdatePosition takes the point
 * and direction from the path component found when the controller was added, then writes position,
 * yaw and stretch to the object's transform. The tests compare these with direct queries to the
 * same road, on a straight, through a hairpin and past both ends. The last test builds a world of
 * its own, because the fixture's scene already has a road.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/LogCapture.h"
#include "engine/math/Quaternion.h"
#include "tarvix/Serpent/Controller/MovementController.h"
#include "tests/tarvix/Serpent/SerpentTestScene.h"

namespace Tarvix::Serpent::Test {
namespace {

using Controller::MovementController;
using engine::math::Quaternion;
using engine::math::Vector3;

class MovementControllerTest : public SerpentTestScene {
protected:
    // The scene is a base class, so its road exists before these members are initialised and
    // AddComponent can find it.
    engine::core::GameObject& mover = world.CreateGameObject("Mover");
    MovementController& movement = mover.AddComponent<MovementController>();

    // The angle in degrees between the road's directions 0.3 behind and 0.3 ahead of d. It is near
    // 0 on a straight and grows as the turn tightens.
    float BendAt(float d) const {
        const auto& road = path.path();
        return Quaternion::Angle(road.GetRotationAtDistance(d - 0.3f), road.GetRotationAtDistance(d + 0.3f));
    }
};

TEST_F(MovementControllerTest, TakesTheRoadOfTheSceneAndRidesAtItsHeight) {
    EXPECT_EQ(movement.pathComponent.get(), &path);
    movement.heightFromGround = 0.75f;
    movement.UpdatePosition(42.0f);
    Vector3 p = mover.transform().position();
    EXPECT_NEAR(p.x, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(p.y, 0.75f);
    EXPECT_NEAR(p.z, 42.0f, 1e-3f);
    Vector3 e = mover.transform().eulerAngles();
    EXPECT_NEAR(e.x, 0.0f, 1e-3f);
    EXPECT_NEAR(e.z, 0.0f, 1e-3f);
    EXPECT_TRUE(mover.transform().localScale().ExactlyEquals(Vector3::one()));
}

// The placement is, to the bit, the one the road's single queries give: the point, the turn halfway
// between the road's direction just behind and just ahead, read back as a yaw and turned about the
// vertical; under a turned parent as well.
TEST_F(MovementControllerTest, PlacementIsExactlyTheOneTheRoadQueriesGive) {
    // Compares bytes, not values, so even 0 and -0 count as different. A rewrite of the placement
    // that is only mathematically equal can fail here.
    auto same = [](auto a, auto b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    SetRoad({{0, 0, 0}, {0, 0, 10}, {1.5f, 0, 11}, {3, 0, 10}, {3, 0, 0}, {3, 0, -20}, {-6, 0, -24}});
    engine::core::GameObject& carrier = world.CreateGameObject("Carrier");
    carrier.transform().SetPosition({2, 0, -1});
    carrier.transform().SetRotation(Quaternion::Euler(0, 33, 0));
    const auto& road = path.path();
    for (int parented = 0; parented < 2; ++parented) {
        if (parented) mover.transform().SetParent(&carrier.transform(), false);
        // Starts before the road and runs beyond its end, so distances outside the road must also
        // match what its queries return there.
        for (float d = -3.0f; d < road.length() + 3.0f; d += 0.037f) {
            movement.UpdatePosition(d);
            Vector3 point = road.GetPointAtDistance(d);
            Quaternion behind = road.GetRotationAtDistance(d - MovementController::BEND_SAMPLE_OFFSET);
            Quaternion ahead = road.GetRotationAtDistance(d + MovementController::BEND_SAMPLE_OFFSET);
            Quaternion turn = Quaternion::Euler(0.0f, Quaternion::Slerp(behind, ahead, 0.5f).eulerAngles().y, 0.0f);
            Vector3 at{point.x, movement.heightFromGround, point.z};
            const auto& t = carrier.transform();
            // The controller sets a world rotation, so the parent's turn has to come off again:
            // under the carrier's yaw of 33, a world yaw of 90 is stored as a local yaw of 57.
            Quaternion local = parented ? Quaternion::Inverse(t.rotation()) * turn : turn;
            Vector3 localAt = parented ? t.worldToLocalMatrix().MultiplyPoint3x4(at) : at;
            ASSERT_TRUE(same(mover.transform().localRotation(), local)) << d;
            ASSERT_TRUE(same(mover.transform().localPosition(), localAt)) << d;
        }
    }
}

TEST_F(MovementControllerTest, StretchedInSharpBendsOnlyAndTurnedAboutTheVerticalOnly) {
    // A hairpin: straight, a tight turn, straight back.
    SetRoad({{0, 0, 0}, {0, 0, 10}, {1.5f, 0, 11}, {3, 0, 10}, {3, 0, 0}, {3, 0, -20}});
    const float length = path.path().length();
    int stretched = 0;
    int plain = 0;
    // Keeping 0.5 away from both ends leaves the two samples of BendAt on the road: at d = 0.5
    // they lie at 0.2 and 0.8.
    for (float d = 0.5f; d < length - 0.5f; d += 0.1f) {
        movement.UpdatePosition(d);
        bool bent = BendAt(d) > 10.0f;
        // The stretch is a switch, not a ramp: above 10 degrees the length along z is 1.2, at 10
        // or below it is 1.
        float expected = bent ? 1.2f : 1.0f;
        ASSERT_FLOAT_EQ(mover.transform().localScale().z, expected) << d;
        ASSERT_FLOAT_EQ(mover.transform().localScale().x, 1.0f);
        Vector3 e = mover.transform().eulerAngles();
        ASSERT_NEAR(e.x, 0.0f, 1e-3f);
        ASSERT_NEAR(e.z, 0.0f, 1e-3f);
        (bent ? stretched : plain) += 1;
    }
    // Both counters must move, or the loop would have passed without ever trying one of the two
    // cases.
    EXPECT_GT(stretched, 0);
    EXPECT_GT(plain, 0);
    // Halfway along the straight way back the body part faces down the road (-z), with no stretch.
    movement.UpdatePosition(length - 10.0f);
    EXPECT_NEAR(mover.transform().eulerAngles().y, 180.0f, 0.5f);
    EXPECT_TRUE(mover.transform().localScale().ExactlyEquals(Vector3::one()));
}

TEST_F(MovementControllerTest, NeverStretchedWhenItCannotDeform) {
    SetRoad({{0, 0, 0}, {0, 0, 10}, {1.5f, 0, 11}, {3, 0, 10}, {3, 0, 0}});
    // The same hairpin that stretches the object in the test above now has to leave its scale at
    // one throughout.
    movement.canDeform = false;
    for (float d = 0.5f; d < path.path().length(); d += 0.25f) {
        movement.UpdatePosition(d);
        ASSERT_TRUE(mover.transform().localScale().ExactlyEquals(Vector3::one())) << d;
    }
}

TEST(MovementControllerWithoutRoad, ReportsAndSwitchesItsObjectOff) {
    engine::core::World world;
    // The capture must exist before AddComponent, since the missing road is reported while the
    // component is being added.
    engine::core::LogCapture log;
    engine::core::GameObject& o = world.CreateGameObject("Lost");
    auto& movement = o.AddComponent<MovementController>();
    EXPECT_TRUE(log.Contains(engine::core::LogLevel::Error, "Path component is null on Lost."));
    EXPECT_FALSE(o.activeSelf());
    movement.UpdatePosition(3.0f);  // nothing to follow: stays where it is
    EXPECT_TRUE(o.transform().position().ExactlyEquals(Vector3::zero()));
}

}  // namespace
}  // namespace Tarvix::Serpent::Test
