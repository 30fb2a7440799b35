/*
 * Drives the effects pool through a test world. GetObject hands out an active instance of a
 * template, and the instance comes back either through its effect's finish event or through a
 * direct ReturnObject. Returned instances wait in a queue of their own template, and the tests
 * look at it with IdleCount and by requesting again to see which object appears.
 */
#include <gtest/gtest.h>

#include "tarvix/Effects/Controller/DamageAreaController.h"
#include "tests/tarvix/Effects/EffectTestWorld.h"

namespace Tarvix::Effects::Test {
namespace {

using engine::core::GameObject;
using engine::math::Quaternion;
using engine::math::Vector3;

class EffectsPoolTest : public EffectTestWorld {
protected:
    GameObject& Template(const char* name, bool withEffect = true) {
        auto& o = world.Templates().CreateGameObject(name);
        if (withEffect) o.AddComponent<Controller::DamageAreaController>();
        return o;
    }
    // Raises the finish event by hand, as an effect that has run out would. The component lookup
    // is dereferenced unchecked, so the template must have been made with its effect.
    static void Finish(GameObject& o) { o.GetComponent<Interface::IEffect>()->OnEffectFinish().Invoke(); }
};

TEST_F(EffectsPoolTest, InstancesComeBackInTheOrderTheyWereReturned) {
    GameObject& area = Template("Area");
    GameObject* a = effects.GetObject(area);
    GameObject* b = effects.GetObject(area);
    ASSERT_NE(a, b);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(a->transform().parent(), &effects.transform());
    // Returning b before a tells a queue from a stack: first in, first out hands b out first.
    Finish(*b);
    Finish(*a);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(effects.IdleCount(area), 2u);
    EXPECT_EQ(effects.GetObject(area), b);
    EXPECT_EQ(effects.GetObject(area), a);
    // Four requests but two creations, so the last two were served from the idle queue.
    EXPECT_EQ(effects.CreatedCount(), 2);
}

TEST_F(EffectsPoolTest, TemplatesNeverExchangeInstances) {
    GameObject& area = Template("Area");
    GameObject& other = Template("Other");
    GameObject* a = effects.GetObject(area);
    Finish(*a);
    GameObject* o = effects.GetObject(other);
    EXPECT_NE(o, a);
    EXPECT_EQ(effects.IdleCount(area), 1u);
}

TEST_F(EffectsPoolTest, ASecondFinishNeverQueuesAnInstanceTwice) {
    GameObject& area = Template("Area");
    GameObject* a = effects.GetObject(area);
    Finish(*a);
    Finish(*a);
    EXPECT_EQ(effects.IdleCount(area), 1u);
    EXPECT_EQ(effects.GetObject(area), a);
    // The queue held a once, so this request needs another object. A double entry would give one
    // object to two users.
    EXPECT_NE(effects.GetObject(area), a);
}

TEST_F(EffectsPoolTest, UnderAParentItTakesTheGivenLocalPlacement) {
    GameObject& area = Template("Area");
    GameObject& parent = world.CreateGameObject("Parent");
    parent.transform().SetPositionAndRotation({5.0f, 0.0f, 5.0f}, Quaternion::Euler(0.0f, 45.0f, 0.0f));
    GameObject* a = effects.GetObject(area, parent.transform(), {0.0f, 1.0f, 0.0f}, Quaternion::Euler(0.0f, 30.0f, 0.0f));
    EXPECT_EQ(a->transform().parent(), &parent.transform());
    // The parent is moved and turned, so a placement applied in world space would fail these two
    // checks.
    EXPECT_EQ(a->transform().localPosition(), Vector3(0.0f, 1.0f, 0.0f));
    EXPECT_TRUE(a->transform().localRotation() == Quaternion::Euler(0.0f, 30.0f, 0.0f));
    Finish(*a);
    EXPECT_EQ(a->transform().parent(), &effects.transform()) << "taken back under the pool";
}

TEST_F(EffectsPoolTest, AnObjectWithoutEffectIsNeverReturnedByItself) {
    GameObject& plain = Template("Plain", false);
    GameObject* a = effects.GetObject(plain, {1.0f, 0.0f, 0.0f}, Quaternion::identity());
    EXPECT_EQ(a->transform().position(), Vector3(1.0f, 0.0f, 0.0f));
    loop.RunSeconds(1.0f);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(effects.IdleCount(plain), 0u);
    // The template is passed along because it decides which queue the object joins.
    effects.ReturnObject(*a, plain);
    EXPECT_EQ(effects.GetObject(plain), a);
}

}  // namespace
}  // namespace Tarvix::Effects::Test
