/*
 * Checks how sphere, box and capsule colliders turn local settings into a world-space shape, and
 * when the physics system lists them. The placement tests put a collider on an object with a
 * chosen transform, then compare WorldShape() with values worked out by hand; the sphere and box
 * tests add bounds and a query. The last test switches off, deactivates and destroys one collider
 * and watches the physics list follow.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/FrameLoop.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

using namespace engine::core;
using engine::math::Quaternion;
using engine::math::Ray;
using engine::math::Vector3;
using engine::physics::BoxCollider;
using engine::physics::CapsuleCollider;
using engine::physics::ColliderShape;
using engine::physics::PhysicsWorld;
using engine::physics::RaycastHit;
using engine::physics::SphereCollider;

namespace {

class Colliders : public testing::Test {
protected:
    World world;
    // Built from world, so it must stay declared after it: members are constructed in declaration
    // order and destroyed in reverse.
    FrameLoop loop{world};

    // A parent at (10, 0, 0) scaled (2, 3, 4) and turned 90 degrees about y, with a child holding the collider.
    GameObject& Child() {
        GameObject& parent = world.CreateGameObject("Parent");
        parent.transform().SetPosition({10, 0, 0});
        parent.transform().SetLocalScale({2, 3, 4});
        parent.transform().SetRotation(Quaternion::Euler(0, 90, 0));
        GameObject& child = world.CreateGameObject("Child");
        // With false the child keeps its local values and so takes on the parent's full placement;
        // the tests rely on its origin landing at (10, 0, 0).
        child.transform().SetParent(&parent.transform(), false);
        return child;
    }
};

TEST_F(Colliders, SphereTakesPlacementAndLargestScale) {
    GameObject& go = Child();
    auto& s = go.AddComponent<SphereCollider>(Vector3(1, 0, 0), 0.5f);
    ColliderShape w = s.WorldShape();
    // Local x (scaled by 2) turned to world -z.
    EXPECT_EQ(w.center, Vector3(10, 0, -2));
    // 0.5 times the largest scale, 4. A ball cannot stretch per axis, so the extents below are 2
    // on each axis.
    EXPECT_FLOAT_EQ(w.radius, 2.0f);
    EXPECT_EQ(s.bounds().center, Vector3(10, 0, -2));
    EXPECT_EQ(s.bounds().extents, Vector3(2, 2, 2));
    EXPECT_EQ(s.ClosestPoint({10, 10, -2}), Vector3(10, 2, -2));
    EXPECT_EQ(s.ClosestPoint({10, 1, -2}), Vector3(10, 1, -2)) << "an inside point is its own closest point";
    // Negative scale mirrors but never shrinks the ball.
    go.transform().SetLocalScale({-1, 1, 1});
    EXPECT_FLOAT_EQ(s.WorldShape().radius, 2.0f);
}

TEST_F(Colliders, BoxTurnsAndScalesPerAxis) {
    GameObject& go = Child();
    auto& b = go.AddComponent<BoxCollider>(Vector3(0, 1, 0), Vector3(1, 1, 1));
    ColliderShape w = b.WorldShape();
    EXPECT_EQ(w.center, Vector3(10, 3, 0));
    // Half the size times the scale on each local axis: 0.5 x (2, 3, 4). These follow the box's
    // own axes; the bounds below follow the world's, so the turn swaps x and z to give (2, 1.5,
    // 1).
    EXPECT_EQ(w.halfExtents, Vector3(1, 1.5f, 2));
    // Local x along world -z, local z along world +x.
    EXPECT_EQ(w.axes[0], Vector3(0, 0, -1));
    EXPECT_EQ(w.axes[2], Vector3(1, 0, 0));
    EXPECT_EQ(b.bounds().extents, Vector3(2, 1.5f, 1));
    RaycastHit hit;
    ASSERT_TRUE(b.Raycast(Ray({0, 3, 0}, {1, 0, 0}), hit, 100.0f));
    // The box reaches 2 along world x from its centre at 10, so its near face is at x = 8.
    EXPECT_FLOAT_EQ(hit.distance, 8.0f);
    EXPECT_EQ(hit.collider, &b);
}

// p0 and p1 are the expected ends of the straight part, not the tips: each tip lies one radius
// further out.
struct CapsuleCase {
    int direction;
    Vector3 scale;
    Vector3 p0;
    Vector3 p1;
    float radius;
};

class CapsulePlacement : public testing::TestWithParam<CapsuleCase> {};

TEST_P(CapsulePlacement, HeightAlongItsAxisRadiusFromTheOthers) {
    const CapsuleCase& c = GetParam();
    World world;
    GameObject& go = world.CreateGameObject("Capsule");
    go.transform().SetPosition({0, 1, 0});
    go.transform().SetLocalScale(c.scale);
    auto& cap = go.AddComponent<CapsuleCollider>(Vector3::zero(), 0.5f, 4.0f, c.direction);
    ColliderShape w = cap.WorldShape();
    EXPECT_EQ(w.p0, c.p0);
    EXPECT_EQ(w.p1, c.p1);
    EXPECT_FLOAT_EQ(w.radius, c.radius);
}

// First row: half the height, 2, less the radius, 0.5, leaves 1.5 either side of the centre at y =
// 1, hence -0.5 and 2.5.
INSTANTIATE_TEST_SUITE_P(Table, CapsulePlacement,
                         testing::Values(CapsuleCase{1, {1, 1, 1}, {0, -0.5f, 0}, {0, 2.5f, 0}, 0.5f},
                                         CapsuleCase{0, {1, 1, 1}, {-1.5f, 1, 0}, {1.5f, 1, 0}, 0.5f},
                                         CapsuleCase{2, {1, 1, 1}, {0, 1, -1.5f}, {0, 1, 1.5f}, 0.5f},
                                         // Height 4 x 2 = 8 along y; radius 0.5 x 3 (largest of x and z).
                                         CapsuleCase{1, {3, 2, 1}, {0, -1.5f, 0}, {0, 3.5f, 0}, 1.5f},
                                         // So thick that nothing is left of the straight part: a ball.
                                         CapsuleCase{1, {5, 1, 1}, {0, 1, 0}, {0, 1, 0}, 2.5f},
                                         // An unknown axis counts as y.
                                         CapsuleCase{7, {1, 1, 1}, {0, -0.5f, 0}, {0, 2.5f, 0}, 0.5f}));

TEST_F(Colliders, JoinAndLeavePhysicsWithTheirState) {
    PhysicsWorld& physics = world.System<PhysicsWorld>();
    GameObject& go = world.CreateGameObject("Solid");
    auto& s = go.AddComponent<SphereCollider>();
    EXPECT_EQ(physics.colliders().size(), 1u);
    EXPECT_EQ(s.layer(), 0);
    go.SetLayer(4);
    EXPECT_EQ(s.layer(), 4);
    s.SetEnabled(false);
    EXPECT_TRUE(physics.colliders().empty());
    s.SetEnabled(true);
    go.SetActive(false);
    EXPECT_TRUE(physics.colliders().empty());
    go.SetActive(true);
    EXPECT_EQ(physics.colliders().size(), 1u);
    Object::Destroy(s);
    // Runs a frame between Destroy and the checks, which expect the component gone from both the
    // physics list and the object.
    loop.Step();
    EXPECT_TRUE(physics.colliders().empty());
    EXPECT_EQ(go.GetComponent<SphereCollider>(), nullptr);
}

}  // namespace
