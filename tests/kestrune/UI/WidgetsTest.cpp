/*
 * Tests small interface widgets by calling them as game code would, running frames, and reading
 * the resulting text, slider value, scale, colour or screen position. Text must change within the
 * call itself, whereas slider fills, pops and pulses need time from the loop. The health tests
 * also follow the link between a view and its health controller, from Initialize through change
 * notifications to Reset.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/ui/Slider.h"
#include "kestrune/Health/Controller/HealthController.h"
#include "kestrune/Health/View/HealthView.h"
#include "kestrune/Shield/View/ShieldView.h"
#include "kestrune/UI/FloatingText/CanvasFollower.h"
#include "kestrune/UI/Resource/View/ResourceView.h"
#include "kestrune/UI/SliderBar/SliderView.h"
#include "tests/kestrune/UI/UiSceneSupport.h"

namespace Kestrune::UI::Test {
namespace {

using engine::math::Color;
using engine::math::Vector3;

class WidgetsTest : public UiScene {
protected:
    // The bar and slider come before the view, because MakeSliderView() uses both while the
    // members are being initialized.
    engine::core::GameObject& barObject = UiObject("Bar");
    engine::ui::Slider& slider = barObject.AddComponent<engine::ui::Slider>();
    SliderBar::SliderView& sliderView = MakeSliderView();

    SliderBar::SliderView& MakeSliderView() {
        auto& view = barObject.AddComponent<SliderBar::SliderView>();
        view.slider = engine::core::Ref(&slider);
        return view;
    }
};

TEST_F(WidgetsTest, SliderMovesLinearlyAndEndsExactlyOnTarget) {
    loop.Step();  // asked during play, as the shield does: the frame time is known
    sliderView.UpdateSlider(1.0f);
    EXPECT_EQ(slider.value(), 0.0f) << "the first frame shows the start";
    std::vector<float> values;
    for (int i = 0; i < 8; ++i) {
        loop.Step();
        values.push_back(slider.value());
    }
    const float dt = 1.0f / 60.0f;
    // A fill takes 0.1 s, so each frame of 1/60 s adds one sixth: 0.167, 0.333 and so on up to
    // 0.833 after five frames.
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(values[static_cast<std::size_t>(i)], (i + 1) * dt / 0.1f, 1e-5f) << i;
    // The sixth value is not checked, since rounding may put the summed time just below or above
    // 0.1 s. From the seventh on, the value must be exactly 1.
    EXPECT_EQ(values[6], 1.0f);
    EXPECT_EQ(values[7], 1.0f);
}

TEST_F(WidgetsTest, ShieldBarShowsTheFillFraction) {
    Kestrune::Shield::View::ShieldView view(&sliderView);
    Kestrune::Shield::Model::ShieldModel model;
    model.MaxShield = 30;
    model.CurrentShield = 15;
    view.UpdateShield(model);
    // Twice the 0.1 s that a fill takes, so the slider has settled on 15 / 30 = 0.5.
    loop.RunSeconds(0.2f);
    EXPECT_EQ(slider.value(), 0.5f);
    // The current shield stays at 15, so the fraction would divide by zero unless the empty cap is
    // handled apart.
    model.MaxShield = 0;
    view.UpdateShield(model);
    loop.RunSeconds(0.2f);
    EXPECT_EQ(slider.value(), 0.0f) << "an empty cap shows as empty";
    Kestrune::Shield::View::ShieldView without(nullptr);
    EXPECT_THROW(without.UpdateShield(model), std::runtime_error);
}

TEST_F(WidgetsTest, CounterShowsPrefixAndValue) {
    engine::core::GameObject& o = UiObject("Stage");
    auto& text = o.AddComponent<engine::ui::Text>();
    auto& counter = o.AddComponent<Resource::View::ResourceView>();
    counter.resourceText = engine::core::Ref(&text);
    counter.prefix = "x";
    counter.UpdateCounter(5);
    EXPECT_EQ(text.text(), "x5");
    counter.prefix = "";
    counter.UpdateCounter("Stage 3");
    EXPECT_EQ(text.text(), "Stage 3");
}

TEST_F(WidgetsTest, FollowerPopsInAndKeepsOverItsTarget) {
    engine::core::GameObject& target = world.CreateGameObject("Body Part");
    target.transform().SetPosition({1.0f, 0.5f, 2.0f});
    engine::core::GameObject& o = UiObject("Follower");
    auto& follower = o.AddComponent<FloatingText::CanvasFollower>();
    follower.SetTarget(&target.transform());
    // Checked before any frame runs: SetTarget itself must hide the follower, or it would flash at
    // full size.
    EXPECT_EQ(o.transform().localScale().x, 0.0f);
    float largest = 0.0f;
    for (int i = 0; i < 30; ++i) {
        loop.Step();
        // The peak is recorded on every frame because the scale is back at 1 when the loop ends.
        largest = std::max(largest, o.transform().localScale().x);
    }
    EXPECT_GT(largest, 1.0f) << "a slight overshoot";
    EXPECT_FLOAT_EQ(o.transform().localScale().x, 1.0f);
    target.transform().SetPosition({-3.0f, 0.5f, -4.0f});
    // A single frame must be enough to catch up with the moved target.
    loop.Step();
    engine::math::Vector2 at = o.GetComponent<engine::ui::RectTransform>()->screenPosition();
    EXPECT_NEAR(at.x, ScreenPointOf(target.transform().position()).x, 1e-2f);
    EXPECT_NEAR(at.y, ScreenPointOf(target.transform().position()).y, 1e-2f);
    follower.SetTarget(nullptr);
    target.transform().SetPosition({5.0f, 0.5f, 5.0f});
    loop.Step();
    engine::math::Vector2 still = o.GetComponent<engine::ui::RectTransform>()->screenPosition();
    // Without a target the follower keeps its last place, although the old target has moved 8
    // units along x.
    EXPECT_NEAR(still.x, at.x, 1e-3f);
    engine::core::Object::Destroy(target);
    follower.SetTarget(&o.transform());
    loop.RunFrames(2);  // a follower whose target went simply stays
}

class HealthViewTest : public UiScene {
protected:
    engine::core::GameObject& follower = UiObject("Health Follower");
    engine::core::GameObject& textObject = UiObject("Health Text", &follower);
    engine::ui::Text& text = textObject.AddComponent<engine::ui::Text>();
    // Declared after the text, because MakeView() hands the view a reference to it.
    Kestrune::Health::View::HealthView& view = MakeView();

    Kestrune::Health::View::HealthView& MakeView() {
        auto& v = follower.AddComponent<Kestrune::Health::View::HealthView>();
        v.healthText = engine::core::Ref(&text);
        return v;
    }
};

TEST_F(HealthViewTest, ShowsHealthAndPulsesOnEveryChange) {
    auto health = std::make_shared<Kestrune::Health::Controller::HealthController>(120);
    view.Initialize(health);
    EXPECT_EQ(text.text(), "120");
    health->TakeDamage(20);
    // No frame has run since the damage, so the number must change at once; only the pulse takes
    // time.
    EXPECT_EQ(text.text(), "100");
    loop.RunSeconds(0.1f);
    // The pulse peaks at 0.1 s with 1.5 times the size, on the text object and not on the follower
    // that carries the view.
    EXPECT_NEAR(textObject.transform().localScale().x, 1.5f, 1e-3f);
    EXPECT_EQ(text.color(), view.damageColor);
    // Now 0.22 s after the hit, when both size and colour must be back to normal.
    loop.RunSeconds(0.12f);
    EXPECT_NEAR(textObject.transform().localScale().x, 1.0f, 1e-3f);
    EXPECT_EQ(text.color(), view.baseColor);
    health->Heal(50);
    // 100 + 50 would be 150, but healing stops at the maximum of 120.
    EXPECT_EQ(text.text(), "120");
    loop.RunSeconds(0.1f);
    EXPECT_EQ(text.color(), view.healColor);
}

TEST_F(HealthViewTest, ResetForgetsTheHealthAndAReuseShowsTheNextOneAtOnce) {
    auto first = std::make_shared<Kestrune::Health::Controller::HealthController>(50);
    view.Initialize(first);
    view.Reset();
    EXPECT_EQ(text.text(), "");
    EXPECT_EQ(view.controller(), nullptr);
    // The test's own pointer keeps this controller alive after Reset. A view still subscribed
    // would now show 40.
    first->TakeDamage(10);
    EXPECT_EQ(text.text(), "") << "no longer listening";
    auto second = std::make_shared<Kestrune::Health::Controller::HealthController>(77);
    view.Initialize(second);
    EXPECT_EQ(text.text(), "77");
    view.Reset();
    // A second Reset, with no health attached, must be accepted too.
    view.Reset();
}

}  // namespace
}  // namespace Kestrune::UI::Test
