/*
 * Checks a slider from three sides: the value it holds, the rectangles that show it and the
 * pointer input that sets it. The shared fixture records each change notification, so tests can
 * compare both the final value and what listeners were told. Tables cover clamping and the four
 * directions; the other tests cover notifications, the normalized value, presses inside a handle
 * area and copying from a template.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace engine::ui;
using namespace engine::ui::test;
using engine::core::GameObject;
using engine::math::Vector2;

namespace {

// The slider spans x 100 to 900 on the reference canvas. The member is initialised after the
// UiFixture base is built, so the world and canvas already exist when it is created.
class Sliders : public UiFixture {
protected:
    Slider& slider = WidgetWith<Slider>("Slider", {100, 100, 800, 40});
    // Values passed to onValueChanged, in order. Tests clear it after their setup so that only the
    // step under test is recorded.
    std::vector<float> changes;
    void SetUp() override {
        slider.onValueChanged.Subscribe([this](float v) { changes.push_back(v); });
    }
};

// A range and rounding mode, a value to set and the value the slider must then hold.
struct ClampCase {
    const char* name;
    float minValue;
    float maxValue;
    bool wholeNumbers;
    float input;
    float expected;
};

void PrintTo(const ClampCase& c, std::ostream* os) { *os << c.name; }

const float NaN = std::numeric_limits<float>::quiet_NaN();

// Rounding comes before the final clamp: 2.6 rounds to 3, which is outside the range, and comes
// back to 2.6. A half goes to the even neighbour, so 2.5 gives 2. A range given backwards acts as
// 0 to 5. NaN leaves the old value, 0, in place.
const ClampCase CLAMP_CASES[] = {
    {"InsideTheRange", 0, 1, false, 0.25f, 0.25f},
    {"AboveTheMaximum", 0, 1, false, 1.5f, 1},
    {"BelowTheMinimum", 0, 1, false, -2, 0},
    {"NegativeRange", -5, 5, false, 7, 5},
    {"RangeGivenBackwards", 5, 0, false, 7, 5},
    {"WholeNumbersRoundDown", 0, 10, true, 3.4f, 3},
    {"WholeNumbersRoundUp", 0, 10, true, 3.6f, 4},
    {"WholeNumbersHalfToEven", 0, 10, true, 2.5f, 2},
    {"WholeNumbersAboveTheMaximum", 0, 10, true, 12.7f, 10},
    {"RoundingNeverLeavesTheRange", 0, 2.6f, true, 2.6f, 2.6f},
    {"NotANumberIsRefused", 0, 1, false, NaN, 0},
};

class SliderClamping : public Sliders, public testing::WithParamInterface<ClampCase> {};

TEST_P(SliderClamping, KeepsTheValueInItsRange) {
    const ClampCase& c = GetParam();
    slider.SetMinValue(c.minValue);
    slider.SetMaxValue(c.maxValue);
    slider.SetWholeNumbers(c.wholeNumbers);
    // Changing the range or the rounding can move the value and raise events, so the starting
    // value is read and the record cleared only after that setup.
    float before = slider.value();
    changes.clear();
    slider.SetValue(c.input);
    EXPECT_FLOAT_EQ(slider.value(), c.expected);
    // Clamping can land on the value already held: -2 becomes 0, the slider is at 0, and nothing
    // may be reported.
    if (c.expected == before) EXPECT_TRUE(changes.empty());
    else EXPECT_EQ(changes, std::vector<float>{c.expected});
}

INSTANTIATE_TEST_SUITE_P(Values, SliderClamping, testing::ValuesIn(CLAMP_CASES),
                         [](const testing::TestParamInfo<ClampCase>& i) { return std::string(i.param.name); });

// Notifications follow the stored value, not the calls: setting 2 stores and reports 1, and
// setting 3 clamps to 1 again and stays silent.
TEST_F(Sliders, ValueChangedIsRaisedOnlyWhenTheValueChanges) {
    EXPECT_EQ(slider.minValue(), 0.0f);
    EXPECT_EQ(slider.maxValue(), 1.0f);
    EXPECT_EQ(slider.value(), 0.0f);

    slider.SetValue(0.5f);
    slider.SetValue(0.5f);
    slider.SetValue(2);
    slider.SetValue(3);  // still clamped to 1
    EXPECT_EQ(changes, (std::vector<float>{0.5f, 1}));

    // The value changes while the record keeps its two entries.
    slider.SetValueWithoutNotify(0.2f);
    EXPECT_FLOAT_EQ(slider.value(), 0.2f);
    EXPECT_EQ(changes.size(), 2u);

    // A new range re-clamps the value and reports it; a range that keeps the value says nothing.
    slider.SetMaxValue(0.1f);
    EXPECT_FLOAT_EQ(slider.value(), 0.1f);
    slider.SetMinValue(-1);
    EXPECT_EQ(changes, (std::vector<float>{0.5f, 1, 0.1f}));

    slider.SetMaxValue(10);
    slider.SetValue(3.7f);
    changes.clear();
    // Turning on whole numbers rounds the current 3.7 to 4 at once and reports it.
    slider.SetWholeNumbers(true);
    EXPECT_EQ(slider.value(), 4.0f);
    EXPECT_EQ(changes, std::vector<float>{4});
}

TEST_F(Sliders, NormalizedValueIsTheFractionOfTheRange) {
    // Raising the maximum first keeps the range from running backwards between the two calls.
    slider.SetMaxValue(20);
    slider.SetMinValue(10);
    slider.SetValue(15);
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.5f);
    // A quarter of the way from 10 to 20 is 12.5. A fraction of 4 would give 50 and is clamped to
    // 20.
    slider.SetNormalizedValue(0.25f);
    EXPECT_FLOAT_EQ(slider.value(), 12.5f);
    slider.SetNormalizedValue(4);
    EXPECT_FLOAT_EQ(slider.value(), 20);
    // With both ends at 20 the fraction would divide by zero; the slider answers 0 instead.
    slider.SetMinValue(20);
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.0f) << "an empty range";
}

// Expected anchors for a value of 0.25 in the default range 0 to 1. Only the component of
// handleAnchor along the slider's axis is compared; the other is a filler.
struct VisualCase {
    const char* name;
    Slider::Direction direction;
    Vector2 fillMin;
    Vector2 fillMax;
    Vector2 handleAnchor;
};

void PrintTo(const VisualCase& c, std::ostream* os) { *os << c.name; }

// The fill grows from the side where the direction starts, so the reversed directions cover 1 -
// 0.25 = 0.75 up to 1.
const VisualCase VISUAL_CASES[] = {
    {"LeftToRight", Slider::Direction::LeftToRight, {0, 0}, {0.25f, 1}, {0.25f, 0}},
    {"RightToLeft", Slider::Direction::RightToLeft, {0.75f, 0}, {1, 1}, {0.75f, 0}},
    {"BottomToTop", Slider::Direction::BottomToTop, {0, 0}, {1, 0.25f}, {0, 0.25f}},
    {"TopToBottom", Slider::Direction::TopToBottom, {0, 0.75f}, {1, 1}, {0, 0.75f}},
};

class SliderVisuals : public Sliders, public testing::WithParamInterface<VisualCase> {};

// Shows the same value in two ways: first by moving the fill's anchors, then through the image's
// fill amount.
TEST_P(SliderVisuals, FillAndHandleShowTheValue) {
    const VisualCase& c = GetParam();
    RectTransform& fill = Widget("Fill", {}, slider.rectTransform());
    RectTransform& handle = Widget("Handle", {}, slider.rectTransform());
    slider.SetFillRect(&fill);
    slider.SetHandleRect(&handle);
    slider.SetDirection(c.direction);
    slider.SetValue(0.25f);
    ExpectNear(fill.anchorMin(), c.fillMin);
    ExpectNear(fill.anchorMax(), c.fillMax);
    // The handle's anchors meet at the value along the slider's axis.
    bool vertical = c.direction == Slider::Direction::BottomToTop || c.direction == Slider::Direction::TopToBottom;
    EXPECT_FLOAT_EQ(vertical ? handle.anchorMin().y : handle.anchorMin().x,
                    vertical ? c.handleAnchor.y : c.handleAnchor.x);
    // The handle's anchors meet along the slider's axis and stay apart on the other, so it
    // stretches across the slider.
    EXPECT_EQ(handle.anchorMin().x == handle.anchorMax().x, !vertical);
    EXPECT_EQ(handle.anchorMin().y == handle.anchorMax().y, vertical);

    // A filled image shows the value through its fill amount and keeps its full rectangle.
    Image& bar = fill.gameObject().AddComponent<Image>();
    bar.SetType(Image::Type::Filled);
    // The image was added after the fill was connected, so this update has to notice it, switch to
    // the fill amount and put the anchors back to the full rectangle.
    slider.SetValue(0.6f);
    EXPECT_FLOAT_EQ(bar.fillAmount(), 0.6f);
    ExpectNear(fill.anchorMin(), {0, 0});
    ExpectNear(fill.anchorMax(), {1, 1});
}

INSTANTIATE_TEST_SUITE_P(Directions, SliderVisuals, testing::ValuesIn(VISUAL_CASES),
                         [](const testing::TestParamInfo<VisualCase>& i) { return std::string(i.param.name); });

// Presses are measured against the handle's parent, not the slider. The area runs from 150 to 850,
// 700 units wide, and one unit is one pixel on this screen.
TEST_F(Sliders, TheHandleAreaDecidesWhereAPressLands) {
    // The handle slides in an area inset by 50 units on each side of the slider.
    RectTransform& area = Widget("HandleArea", {}, slider.rectTransform());
    area.SetAnchors({0, 0}, {1, 1});
    area.SetPivot({0.5f, 0.5f});
    area.SetSizeDelta({-100, 0});
    area.SetAnchoredPosition({0, 0});
    RectTransform& handle = Widget("Handle", {}, &area);
    slider.SetHandleRect(&handle);
    slider.SetMaxValue(10);
    slider.SetWholeNumbers(true);

    // The press at x = 360 is 0.3 of the way along the area, which is 3 of 10. Measured on the
    // slider's own 800 units it would be 0.325.
    slider.OnPointerDown({150 + 700 * 0.3f, 120});
    EXPECT_EQ(slider.value(), 3);
    // 120 is on the slider but left of the area, so the value stops at the minimum.
    slider.OnDrag({120, 120});
    EXPECT_EQ(slider.value(), 0);
    slider.SetDirection(Slider::Direction::RightToLeft);
    // The same point counted from the right is 1 - 0.3 = 0.7 of the range.
    slider.OnDrag({150 + 700 * 0.3f, 120});
    EXPECT_EQ(slider.value(), 7);
}

// The fill is connected before copying, so the copy's reference has to be redirected to its own
// child. If it still pointed at the template, setting the copy's value would move the template's
// fill.
TEST_F(Sliders, ACopiedSliderDrivesItsOwnFill) {
    GameObject& tpl = world.Templates().CreateGameObject("Bar");
    tpl.AddComponent<RectTransform>();
    Slider& tplSlider = tpl.AddComponent<Slider>();
    GameObject& tplFill = world.Templates().CreateGameObject("Fill");
    RectTransform& tplFillRect = tplFill.AddComponent<RectTransform>();
    tplFill.transform().SetParent(&tpl.transform(), false);
    tplSlider.SetFillRect(&tplFillRect);

    GameObject& copy = world.Instantiate(tpl, &canvasObject.transform());
    Slider* s = copy.GetComponent<Slider>();
    RectTransform* copiedFill = copy.transform().GetChild(0)->GetComponent<RectTransform>();
    ASSERT_EQ(s->fillRect(), copiedFill);
    s->SetValue(0.5f);
    EXPECT_FLOAT_EQ(copiedFill->anchorMax().x, 0.5f);
    EXPECT_FLOAT_EQ(tplFillRect.anchorMax().x, 0.0f) << "the template is untouched";
}

}  // namespace
