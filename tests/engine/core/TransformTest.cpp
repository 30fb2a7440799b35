#include <gtest/gtest.h>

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
    void SetUp() override {
        parent.transform().SetPosition({10, 0, 0});
        parent.transform().SetRotation(Quaternion::Euler(0, 90, 0));
        parent.transform().SetLocalScale({2, 2, 2});
        child.transform().SetPosition({0, 0, 5});
    }
};

TEST_F(Transforms, ReparentingKeepsWorldPlacementWhenAsked) {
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
    Vector3 world = parent.transform().TransformPoint({1, 2, 3});
    ExpectNear(parent.transform().InverseTransformPoint(world), {1, 2, 3});
    ExpectNear(parent.transform().forward(), {1, 0, 0});
}

TEST_F(Transforms, CyclesAreRefusedAndHierarchyQueriesWork) {
    child.transform().SetParent(&parent.transform());
    parent.transform().SetParent(&child.transform());
    EXPECT_EQ(parent.transform().parent(), nullptr);
    EXPECT_TRUE(child.transform().IsChildOf(parent.transform()));
    EXPECT_EQ(parent.transform().Find("child"), &child.transform());
    EXPECT_EQ(&child.transform().root(), &parent.transform());
    EXPECT_EQ(world.MainScene().GetRootGameObjects(), (std::vector<GameObject*>{&parent}));
}

TEST_F(Transforms, SiblingOrder) {
    GameObject& a = world.CreateGameObject("a");
    GameObject& b = world.CreateGameObject("b");
    a.transform().SetParent(&parent.transform());
    b.transform().SetParent(&parent.transform());
    b.transform().SetAsFirstSibling();
    EXPECT_EQ(parent.transform().GetChild(0), &b.transform());
    EXPECT_EQ(a.transform().GetSiblingIndex(), 1);
}

}  // namespace
