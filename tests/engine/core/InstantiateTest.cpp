/*
 * Checks what Instantiate makes of a template: a separate tree in the main scene with the same
 * settings, whose handles point at the copy's own objects where the originals pointed inside the
 * template. Templates are built in the world's template store, where components do not wake, so a
 * Holder's awake count shows when its copy wakes. The tests also cover copying through a
 * component, under a parent, and at a given place.
 */
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Ref.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/World.h"

using namespace engine::core;
using engine::math::Quaternion;
using engine::math::Vector3;

namespace {

// Holds settings and one handle into its own template and one to the outside.
class Holder : public Component {
public:
    int value = 0;
    Ref<GameObject> inside;
    Ref<GameObject> outside;
    int awakes = 0;
    // Both handles go through the map in the same way. The map decides: a handle to a copied
    // object turns to its copy, and one to an object outside the tree stays as it is.
    void RemapReferences(const ReferenceMap& map) override {
        map.Remap(inside);
        map.Remap(outside);
    }

protected:
    void Awake() override { ++awakes; }
};

class Instantiation : public testing::Test {
protected:
    World world;
    FrameLoop loop{world};
};

TEST_F(Instantiation, DeepCopiesTheTreeWithCloneNameAndRemappedHandles) {
    GameObject& outsider = world.CreateGameObject("outsider");
    GameObject& tpl = world.Templates().CreateGameObject("Segment");
    GameObject& child = world.Templates().CreateGameObject("Bar");
    child.transform().SetParent(&tpl.transform());
    child.transform().SetLocalPosition({0, 2, 0});
    child.SetActive(false);
    Holder& h = tpl.AddComponent<Holder>();
    h.value = 42;
    h.inside = Ref<GameObject>(child);
    h.outside = Ref<GameObject>(outsider);
    EXPECT_EQ(h.awakes, 0) << "templates never wake";

    GameObject& copy = world.Instantiate(tpl);
    // The suffix goes on the root alone; the child below keeps its plain name.
    EXPECT_EQ(copy.name(), "Segment(Clone)");
    EXPECT_EQ(&copy.scene(), &world.MainScene());
    ASSERT_EQ(copy.transform().childCount(), 1);
    GameObject& copiedChild = copy.transform().GetChild(0)->gameObject();
    EXPECT_EQ(copiedChild.name(), "Bar");
    EXPECT_FALSE(copiedChild.activeSelf());
    EXPECT_EQ(copiedChild.transform().localPosition(), Vector3(0, 2, 0));
    Holder* ch = copy.GetComponent<Holder>();
    ASSERT_NE(ch, nullptr);
    EXPECT_NE(ch, &h);
    EXPECT_EQ(ch->value, 42);
    // The template's count was 0, so the 1 comes from the copy's own wake-up.
    EXPECT_EQ(ch->awakes, 1);
    EXPECT_EQ(ch->inside.get(), &copiedChild);
    EXPECT_EQ(ch->outside.get(), &outsider);
}

TEST_F(Instantiation, ComponentOverloadReturnsTheCopysComponent) {
    GameObject& tpl = world.Templates().CreateGameObject("T");
    Holder& h = tpl.AddComponent<Holder>();
    h.value = 5;
    GameObject& parent = world.CreateGameObject("parent");
    parent.transform().SetPosition({10, 0, 0});
    Holder& c = world.Instantiate(h, &parent.transform());
    EXPECT_EQ(c.value, 5);
    EXPECT_EQ(c.transform().parent(), &parent.transform());
    // The template sits at the origin, so under a parent at x = 10 the copy lands at x = 10.
    EXPECT_EQ(c.transform().position(), Vector3(10, 0, 0)) << "local placement kept under the parent";
}

TEST_F(Instantiation, InactiveTemplateGivesAnInactiveCopyThatWakesWhenActivated) {
    GameObject& tpl = world.Templates().CreateGameObject("T");
    tpl.SetActive(false);
    tpl.AddComponent<Holder>();
    GameObject& copy = world.Instantiate(tpl);
    EXPECT_FALSE(copy.activeSelf());
    // The copy takes over the switched-off state, so its Awake waits for the first activation.
    EXPECT_EQ(copy.GetComponent<Holder>()->awakes, 0);
    copy.SetActive(true);
    EXPECT_EQ(copy.GetComponent<Holder>()->awakes, 1);
}

TEST_F(Instantiation, PositionAndRotationOverload) {
    GameObject& tpl = world.Templates().CreateGameObject("T");
    GameObject& copy = world.Instantiate(tpl, Vector3(1, 2, 3), Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(copy.transform().position(), Vector3(1, 2, 3));
    // Compared with a tolerance because the angle passes through a quaternion and back.
    EXPECT_NEAR(copy.transform().eulerAngles().y, 90.0f, 1e-3f);
}

}  // namespace
