/*
 * Checks the placement of objects in a parent hierarchy. The first tests use a turned and scaled
 * parent with known numbers to cover reparenting, conversions, cycles and sibling order, within a
 * small tolerance. The last one applies a long pseudo-random series of changes to ten nodes and
 * compares their world values, bit for bit, with values recomputed from the local ones up the
 * chain. Changes and reads are interleaved there, so that values kept from before a change would
 * be noticed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/World.h"

using namespace engine::core;
using engine::math::Quaternion;
using engine::math::Vector3;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class Transforms : public testing::Test {
protected:
    World world;
    GameObject& parent = world.CreateGameObject("parent");
    GameObject& child = world.CreateGameObject("child");
    // Gives each test the same start: two unparented objects, the parent at (10,0,0), turned 90°
    // about y and scaled by 2, the child at (0,0,5).
    void SetUp() override {
        parent.transform().SetPosition({10, 0, 0});
        parent.transform().SetRotation(Quaternion::Euler(0, 90, 0));
        parent.transform().SetLocalScale({2, 2, 2});
        child.transform().SetPosition({0, 0, 5});
    }
};

TEST_F(Transforms, ReparentingKeepsWorldPlacementWhenAsked) {
    // To stay in place the child takes new local values. (0,0,5) - (10,0,0) = (-10,0,5), turned
    // back by 90° is (-5,0,-10), and halved gives the local position (-2.5,0,-5); the local scale
    // becomes 0.5.
    child.transform().SetParent(&parent.transform(), true);
    ExpectNear(child.transform().position(), {0, 0, 5});
    ExpectNear(child.transform().lossyScale(), {1, 1, 1});
    EXPECT_NEAR(Quaternion::Angle(child.transform().rotation(), Quaternion::identity()), 0.0f, 1e-2f);
}

TEST_F(Transforms, ReparentingKeepsLocalValuesOtherwise) {
    child.transform().SetParent(&parent.transform(), false);
    ExpectNear(child.transform().localPosition(), {0, 0, 5});
    // Local (0,0,5) under a parent turned 90° about y and scaled 2: 10 along +x from the parent.
    ExpectNear(child.transform().position(), {20, 0, 0});
}

TEST_F(Transforms, PointAndDirectionConversionsRoundTrip) {
    child.transform().SetParent(&parent.transform(), false);
    // Scaling gives (2,4,6), turning (6,4,-2), and moving (16,4,-2); the inverse has to undo these
    // in reverse order. This local hides the fixture's world.
    Vector3 world = parent.transform().TransformPoint({1, 2, 3});
    ExpectNear(parent.transform().InverseTransformPoint(world), {1, 2, 3});
    ExpectNear(parent.transform().forward(), {1, 0, 0});
}

TEST_F(Transforms, CyclesAreRefusedAndHierarchyQueriesWork) {
    child.transform().SetParent(&parent.transform());
    // The parent would become a child of its own child. The request is ignored, since walking up
    // such a loop to the root would never end.
    parent.transform().SetParent(&child.transform());
    EXPECT_EQ(parent.transform().parent(), nullptr);
    EXPECT_TRUE(child.transform().IsChildOf(parent.transform()));
    EXPECT_EQ(parent.transform().Find("child"), &child.transform());
    EXPECT_EQ(&child.transform().root(), &parent.transform());
    // The child left the list of roots when it got a parent, so one entry remains.
    EXPECT_EQ(world.MainScene().GetRootGameObjects(), (std::vector<GameObject*>{&parent}));
}

TEST_F(Transforms, SiblingOrder) {
    GameObject& a = world.CreateGameObject("a");
    GameObject& b = world.CreateGameObject("b");
    a.transform().SetParent(&parent.transform());
    b.transform().SetParent(&parent.transform());
    // The order was a, b; moving b to the front pushes a to index 1.
    b.transform().SetAsFirstSibling();
    EXPECT_EQ(parent.transform().GetChild(0), &b.transform());
    EXPECT_EQ(a.transform().GetSiblingIndex(), 1);
}

}  // namespace

namespace {

using engine::math::Matrix4x4;

// Comparing bytes is stricter than comparing numbers: 0 and -0 differ here, and a value off by the
// last bit fails.
bool SameBits(const Matrix4x4& a, const Matrix4x4& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool SameBits(Quaternion a, Quaternion b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool SameBits(Vector3 a, Vector3 b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The world values worked out from the local ones up the chain, nothing kept.
Matrix4x4 FreshMatrix(const Transform& t) {
    Matrix4x4 local = Matrix4x4::TRS(t.localPosition(), t.localRotation(), t.localScale());
    return t.parent() == nullptr ? local : FreshMatrix(*t.parent()) * local;
}
Quaternion FreshRotation(const Transform& t) {
    return t.parent() == nullptr ? t.localRotation() : FreshRotation(*t.parent()) * t.localRotation();
}
// Multiplies the scales component by component and ignores rotations between the levels.
Vector3 FreshScale(const Transform& t) {
    return t.parent() == nullptr ? t.localScale() : Vector3::Scale(FreshScale(*t.parent()), t.localScale());
}

// Kept world values are the values worked out afresh, to the bit, whatever changed above them and in
// what order they were read.
TEST(TransformWorldValues, MatchTheValuesWorkedOutAfreshAfterEveryChange) {
    World world;
    std::vector<Transform*> nodes;
    for (int i = 0; i < 10; ++i) nodes.push_back(&world.CreateGameObject("n" + std::to_string(i)).transform());
    // A fixed start makes each run repeat the same steps, so the step number in a failure message
    // can be reproduced.
    std::uint32_t state = 99;
    auto next = [&state](std::uint32_t below) {
        // Unsigned arithmetic wraps at 32 bits, as this generator needs. The shift below drops the
        // low bits, which repeat after short periods. From 99 the first state is 1178692198,
        // shifted 4604266, so next(10) gives 6.
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % below;
    };
    // Gives -10 to 10 in steps of 0.01: 0 becomes -10, 1000 becomes 0 and 2000 becomes 10.
    auto value = [&] { return static_cast<float>(next(2001)) / 100.0f - 10.0f; };
    for (int step = 0; step < 400; ++step) {
        Transform& a = *nodes[next(10)];
        Transform& b = *nodes[next(10)];
        switch (next(8)) {
            case 0: a.SetLocalPosition({value(), value(), value()}); break;
            case 1: a.SetLocalRotation(Quaternion::Euler(value() * 9, value() * 9, value() * 9)); break;
            // The factors lie between 0.5 and 1.5. None is zero, so the matrices that are inverted
            // elsewhere in this test stay invertible.
            case 2: a.SetLocalScale({1 + value() / 20, 1 + value() / 20, 1}); break;
            case 3: {
                Vector3 p{value(), value(), value()};
                // The expected local value is worked out before the call and from the parent chain
                // alone, so it does not depend on what SetPosition does to the node.
                Vector3 local = a.parent() == nullptr ? p : FreshMatrix(*a.parent()).inverse().MultiplyPoint3x4(p);
                a.SetPosition(p);
                ASSERT_TRUE(SameBits(a.localPosition(), local)) << "step " << step;
                break;
            }
            case 4: {
                Quaternion q = Quaternion::Euler(0, value() * 9, 0);
                Quaternion local = a.parent() == nullptr ? q : Quaternion::Inverse(FreshRotation(*a.parent())) * q;
                a.SetRotation(q);
                ASSERT_TRUE(SameBits(a.localRotation(), local)) << "step " << step;
                // Directions are turned back by the world rotation only; position and scale play
                // no part.
                ASSERT_TRUE(SameBits(a.InverseTransformDirection({1, 2, 3}), Quaternion::Inverse(FreshRotation(a)) * Vector3(1, 2, 3)));
                break;
            }
            // b may be a itself or lie below it. Such a request must not create a loop, or the
            // recursive Fresh functions would never return. The second draw decides whether the
            // world placement is kept.
            case 5: a.SetParent(&b, next(2) == 0); break;
            case 6: a.SetParent(nullptr, next(2) == 0); break;
            case 7: a.Rotate({0, value(), 0}); break;
        }
        // Read some of them now and then only, so stale and current values mix.
        if (next(3) != 0) continue;
        // Reached in about one step out of three, so several changes can pile up before the values
        // are read.
        for (Transform* t : nodes) {
            ASSERT_TRUE(SameBits(t->localToWorldMatrix(), FreshMatrix(*t))) << "step " << step << ", " << t->name();
            ASSERT_TRUE(SameBits(t->worldToLocalMatrix(), FreshMatrix(*t).inverse())) << "step " << step;
            ASSERT_TRUE(SameBits(t->rotation(), FreshRotation(*t))) << "step " << step << ", " << t->name();
            ASSERT_TRUE(SameBits(t->lossyScale(), FreshScale(*t))) << "step " << step << ", " << t->name();
            Matrix4x4 m = FreshMatrix(*t);
            // The expected position is the parent's matrix applied to the local position, not the
            // translation taken from the node's own matrix, whose last bits could differ.
            ASSERT_TRUE(SameBits(t->position(), t->parent() == nullptr ? t->localPosition()
                                                                       : FreshMatrix(*t->parent()).MultiplyPoint3x4(t->localPosition())));
            ASSERT_TRUE(SameBits(t->TransformPoint({1, 2, 3}), m.MultiplyPoint3x4({1, 2, 3})));
        }
    }
}

}  // namespace
