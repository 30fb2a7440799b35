/*
 * Exercises what the player sees of a serpent: the shield's glow and bar, the hit animation of a
 * body part, its death, and the pooled objects that follow a target on the canvas. The scenes are
 * built by hand from plain components, with references filled in before the frames that use them.
 * Several checks depend on time or on deferred destruction, so the loop steps between an action
 * and its expectation belong to the test.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/animation/Animator.h"
#include "engine/core/LogCapture.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Slider.h"
#include "kestrune/UI/FloatingText/CanvasFollower.h"
#include "kestrune/UI/FloatingText/IResetable.h"
#include "kestrune/UI/SliderBar/SliderView.h"
#include "tarvix/Serpent/View/BodypartView.h"
#include "tarvix/Serpent/View/ShieldView.h"
#include "tarvix/UI/FollowerPool.h"
#include "tests/tarvix/Serpent/SerpentTestScene.h"

namespace Tarvix::Serpent::Test {
namespace {

using engine::core::GameObject;
using engine::core::Ref;

class SerpentViewsTest : public SerpentTestScene {};

TEST_F(SerpentViewsTest, ShieldGlowAndBarShowTheFillFraction) {
    GameObject& bar = world.CreateGameObject("Shield Bar");
    auto& slider = bar.AddComponent<engine::ui::Slider>();
    auto& sliderView = bar.AddComponent<Kestrune::UI::SliderBar::SliderView>();
    sliderView.slider = Ref(&slider);
    auto material = std::make_shared<engine::render::Material>("Serpent");
    std::vector<GameObject*> parts;
    for (int i = 0; i < 3; ++i) {
        GameObject& part = world.CreateGameObject("Part");
        GameObject& model = world.CreateGameObject("Model");
        // The renderer sits on a child of the part, so the view has to search below the part to
        // find it.
        model.transform().SetParent(&part.transform());
        model.AddComponent<engine::render::MeshRenderer>().SetSharedMaterial(material);
        parts.push_back(&part);
    }
    // The view takes its material from the first part but works on a copy. ApplyShieldMaterial
    // then gives that one copy to the three parts, so a single change of the glow shows on the
    // whole segment.
    View::ShieldView view(&sliderView, *parts[0]);
    ASSERT_NE(view.SharedMaterial(), material) << "a copy of the body's material";
    EXPECT_EQ(view.SharedMaterial()->shader(), "Serpent");
    view.ApplyShieldMaterial(parts);
    for (GameObject* part : parts)
        EXPECT_EQ(part->GetComponentInChildren<engine::render::MeshRenderer>()->sharedMaterial(), view.SharedMaterial());
    Kestrune::Shield::Model::ShieldModel model;
    model.MaxShield = 30;
    model.CurrentShield = 15;
    // Gives the newly added bar components a frame before the first update reaches them.
    loop.Step();
    view.UpdateShield(model);
    // 15 of 30 is 0.5. The glow has its value at once, while the slider is read after 0.2 seconds
    // of frames.
    EXPECT_FLOAT_EQ(view.SharedMaterial()->GetFloat(View::ShieldView::SHIELD_TRANSPARENCY), 0.5f);
    loop.RunSeconds(0.2f);
    EXPECT_FLOAT_EQ(slider.value(), 0.5f);
    EXPECT_FALSE(material->HasProperty(View::ShieldView::SHIELD_TRANSPARENCY)) << "the template's material is untouched";
    // 40 of 30 is about 1.33, and the glow takes the fraction without clamping it to 1.
    model.CurrentShield = 40;
    view.UpdateShield(model);
    EXPECT_GT(view.SharedMaterial()->GetFloat(View::ShieldView::SHIELD_TRANSPARENCY), 1.0f) << "an overshoot shows as such";

    engine::core::Object::Destroy(bar);
    // The bar is removed by the loop, not by the Destroy call, so the view notices its absence
    // after this step.
    loop.Step();
    EXPECT_THROW(view.UpdateShield(model), std::runtime_error) << "the bar is gone";
}

TEST_F(SerpentViewsTest, ATriggerWithAnActionRunsItWhenThePlayingStateEnds) {
    GameObject& part = world.CreateGameObject("Part");
    auto animation = std::make_shared<engine::animation::AnimatorController>();
    animation->AddState({"Idle", 0.4f, true, ""});
    // Hit lasts 0.25 seconds and Idle 0.4. At 0.3 seconds the Hit state's own length would already
    // have passed, so a count of 0 there shows that the wait is measured by Idle. At 0.45 seconds
    // the action has run.
    animation->AddState({"Hit", 0.25f, false, "Idle"});
    animation->AddTransition("Hit", "Hit");
    part.AddComponent<engine::animation::Animator>(animation);
    auto& view = part.AddComponent<View::BodypartView>();
    int ended = 0;
    view.SetTrigger(View::BodypartView::TRIGGER_HIT, [&] { ++ended; });
    loop.RunSeconds(0.3f);
    EXPECT_EQ(ended, 0) << "waits the length of the state that was playing (Idle, 0.4 s)";
    loop.RunSeconds(0.15f);
    EXPECT_EQ(ended, 1);
    part.SetActive(false);
    // An inactive part has no running animation to wait for, so the action runs inside the call;
    // waiting would leave the caller without its callback.
    view.SetTrigger(View::BodypartView::TRIGGER_HIT, [&] { ++ended; });
    EXPECT_EQ(ended, 2) << "inactive: at once";
    // No expectation follows: on an inactive part these calls and the next frame just have to
    // complete.
    view.PlayHitAnimation();
    view.DestroyBodyPart();
    loop.Step();
}

TEST_F(SerpentViewsTest, ABodyPartWithoutAViewGoesAtOnceAndDoesNotReact) {
    GameObject& part = world.Instantiate(bodyTemplate);
    auto* bodyPart = part.GetComponent<Controller::BodyPart>();
    EXPECT_EQ(bodyPart->view(), nullptr);
    // Without a view the hit has nothing to play. Die does not wait for an animation either, and
    // marks the object for destruction within the call; the object leaves the scene with the next
    // step.
    bodyPart->Hit();
    bodyPart->Die();
    EXPECT_TRUE(part.IsDestroyPending());
    loop.Step();
    EXPECT_EQ(world.MainScene().Find("Body(Clone)"), nullptr);
}

// A follower part that counts its resets.
class CountingReset : public engine::core::Component, public Kestrune::UI::FloatingText::IResetable {
public:
    int resets = 0;
    void Reset() override { ++resets; }
};

TEST_F(SerpentViewsTest, FollowersComeBackToThePoolOfTheirName) {
    GameObject& poolObject = world.CreateGameObject("Followers");
    // The pool is inactive until its templates are assigned, so it prepares its pools from a
    // filled list when it is activated.
    poolObject.SetActive(false);
    auto& pool = poolObject.AddComponent<UI::FollowerPool>();
    GameObject& bar = world.Templates().CreateGameObject("Bar");
    bar.AddComponent<Kestrune::UI::FloatingText::CanvasFollower>();
    GameObject& label = world.Templates().CreateGameObject("Label");
    label.AddComponent<CountingReset>();
    // The resettable component sits on a child of the follower, so returning the follower has to
    // reach its children too.
    label.transform().SetParent(&bar.transform());
    pool.followerTemplates = {Ref(&bar)};
    poolObject.SetActive(true);
    EXPECT_EQ(pool.IdleFollowers("Bar"), 0) << "pools are prepared, not filled";

    GameObject& target = world.CreateGameObject("Target");
    GameObject* follower = pool.GetFollowerObject(&bar, &target.transform());
    ASSERT_NE(follower, nullptr);
    EXPECT_TRUE(follower->activeSelf());
    EXPECT_EQ(follower->transform().parent(), &poolObject.transform());
    auto* canvasFollower = follower->GetComponent<Kestrune::UI::FloatingText::CanvasFollower>();
    EXPECT_EQ(canvasFollower->target(), &target.transform());
    pool.ReturnFollowerObject(*follower);
    // The second return must change nothing: a follower stored twice could be handed to two
    // owners, and its parts would be reset twice.
    pool.ReturnFollowerObject(*follower);
    EXPECT_EQ(pool.IdleFollowers("Bar"), 1) << "returned twice, kept once";
    EXPECT_FALSE(follower->activeSelf());
    EXPECT_EQ(canvasFollower->target(), nullptr);
    EXPECT_EQ(follower->GetComponentInChildren<CountingReset>(true)->resets, 1);
    EXPECT_EQ(pool.GetFollowerObject(&bar, nullptr), follower) << "reused";
    // The one idle follower has just been handed out again, so this request must produce a
    // different object.
    EXPECT_EQ(pool.GetFollowerObject(&bar, nullptr) == follower, false);

    // No pool was prepared under this name. The object is not kept: the pool logs a warning and
    // destroys it.
    GameObject& stranger = world.CreateGameObject("Stranger(Clone)");
    engine::core::LogCapture log;
    pool.ReturnFollowerObject(stranger);
    EXPECT_TRUE(log.Contains(engine::core::LogLevel::Warning, "Trying to return an object to a pool that doesn't exist."));
    EXPECT_TRUE(stranger.IsDestroyPending());
    EXPECT_EQ(pool.GetFollowerObject(nullptr, nullptr), nullptr);
}

}  // namespace
}  // namespace Tarvix::Serpent::Test
