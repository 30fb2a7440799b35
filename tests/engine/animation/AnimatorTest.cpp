/*
 * Checks how an Animator changes state: a trigger waits for the next frame of the loop, one is
 * taken per frame, and a state that does not loop moves on once its length has run in scaled time.
 * Tests on the fixture each get a fresh world, so no trigger or state time carries over.
 */
#include "engine/animation/Animator.h"

#include <gtest/gtest.h>

#include "engine/core/FrameLoop.h"
#include "engine/core/World.h"

using engine::animation::Animator;
using engine::animation::AnimatorController;
using namespace engine::core;

namespace {

// Hit lasts 0.25 s and then returns to Idle, while Die has no state to go on to. Each trigger
// leads to the state of the same name.
std::shared_ptr<AnimatorController> BodyPartController() {
    auto c = std::make_shared<AnimatorController>();
    c->AddState({"Idle", 1.0f, true, ""});
    c->AddState({"Hit", 0.25f, false, "Idle"});
    c->AddState({"Die", 0.5f, false, ""});
    c->AddTransition("Hit", "Hit");
    c->AddTransition("Idle", "Idle");
    c->AddTransition("Die", "Die");
    return c;
}

class Animators : public testing::Test {
protected:
    // The world comes first because the loop and the animator are built from it, in this order.
    World world;
    FrameLoop loop{world};
    Animator& animator = world.CreateGameObject("part").AddComponent<Animator>(BodyPartController());
};

TEST_F(Animators, StartsInTheDefaultStateAndReportsItsLengthAndHash) {
    auto info = animator.GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Idle"));
    EXPECT_FLOAT_EQ(info.length, 1.0f);
    EXPECT_EQ(info.shortNameHash, AnimatorController::StringToHash("Idle"));
    EXPECT_NE(std::to_string(info.shortNameHash), "Idle");
}

TEST_F(Animators, TriggerIsTakenOnTheNextUpdateAndNonLoopingStateExits) {
    animator.SetTrigger("Hit");
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName("Idle")) << "state that was playing when set";
    loop.Step();
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName("Hit"));
    EXPECT_FALSE(animator.IsTriggerSet("Hit"));
    // 0.3 s outlasts Hit's 0.25 s, so the exit to Idle has happened by then.
    loop.RunSeconds(0.3f);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName("Idle"));
}

TEST_F(Animators, StateTimeFollowsScaledTime) {
    animator.SetTrigger("Hit");
    loop.Step();
    world.SetTimeScale(0.0f);
    // At normal speed this second would end Hit four times over; at time scale 0 its time stands
    // still.
    loop.RunSeconds(1.0f);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName("Hit"));
}

TEST_F(Animators, TriggersAreTakenInTheOrderTheyWereSet) {
    animator.SetTrigger("Idle");  // Idle to Idle restarts the state
    animator.SetTrigger("Die");
    animator.SetTrigger("Hit");
    std::vector<std::string> states;
    animator.OnStateChanged.Subscribe([&](const std::string& s) { states.push_back(s); });
    // One trigger is taken per frame, in an order that differs from the controller's transitions
    // (Hit, Idle, Die), so the order of setting decides.
    loop.RunFrames(3);
    EXPECT_EQ(states, (std::vector<std::string>{"Idle", "Die", "Hit"}));
}

TEST(AnimatorHash, IsCrc32OfTheName) {
    EXPECT_EQ(AnimatorController::StringToHash(""), 0);
    // The hash is signed and this value has its top bit set, hence the cast before comparing.
    EXPECT_EQ(static_cast<std::uint32_t>(AnimatorController::StringToHash("123456789")), 0xCBF43926u);
}

}  // namespace
