/*
 * Checks how a canvas turns screen pixels into its own units and in which order the graphics of
 * several canvases are drawn. The scaling suite sets a resolution and the scale settings, then
 * compares the scale factor, the canvas size and a point converted there and back. The remaining
 * tests cover defaults, the safe area, and a scene of root and nested canvases whose drawing order
 * is compared before and after parts of it are hidden.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace engine::ui;
using namespace engine::ui::test;
using engine::core::GameObject;
using engine::math::Rect;
using engine::math::Vector2;

namespace {

struct ScaleCase {
    const char* name;
    int width;
    int height;
    Canvas::ScaleMode mode;
    Canvas::ScreenMatchMode match;
    float matchWidthOrHeight;
    float expectedScale;
};

void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }

// Scale by width and by height of a 1170 by 2532 screen against the 1080 by 1920 reference, about
// 1.083 and 1.319. They differ, so a row shows which side was used. Both must stay above the table
// that is computed from them.
const float TALL_W = 1170.0f / 1080.0f;
const float TALL_H = 2532.0f / 1920.0f;

// Match 0 follows the width and 1 the height; values between blend the two by geometric mean, so
// 0.5 gives about 1.195 and not the average 1.201. A match of 3 is held to 1. Expand takes the
// smaller scale and Shrink the larger. A screen without area falls back to 1, which keeps the
// divisions by the scale valid.
const ScaleCase SCALE_CASES[] = {
    {"ReferenceScreen", 1080, 1920, Canvas::ScaleMode::ScaleWithScreenSize, Canvas::ScreenMatchMode::MatchWidthOrHeight,
     0.0f, 1.0f},
    {"HalfSizeMatchWidth", 540, 960, Canvas::ScaleMode::ScaleWithScreenSize, Canvas::ScreenMatchMode::MatchWidthOrHeight,
     0.0f, 0.5f},
    {"HalfSizeMatchHeight", 540, 960, Canvas::ScaleMode::ScaleWithScreenSize,
     Canvas::ScreenMatchMode::MatchWidthOrHeight, 1.0f, 0.5f},
    {"TallMatchWidth", 1170, 2532, Canvas::ScaleMode::ScaleWithScreenSize, Canvas::ScreenMatchMode::MatchWidthOrHeight,
     0.0f, TALL_W},
    {"TallMatchHeight", 1170, 2532, Canvas::ScaleMode::ScaleWithScreenSize,
     Canvas::ScreenMatchMode::MatchWidthOrHeight, 1.0f, TALL_H},
    {"TallMatchHalfway", 1170, 2532, Canvas::ScaleMode::ScaleWithScreenSize,
     Canvas::ScreenMatchMode::MatchWidthOrHeight, 0.5f, std::sqrt(TALL_W * TALL_H)},
    {"TallMatchClampedAboveOne", 1170, 2532, Canvas::ScaleMode::ScaleWithScreenSize,
     Canvas::ScreenMatchMode::MatchWidthOrHeight, 3.0f, TALL_H},
    {"TallExpand", 1170, 2532, Canvas::ScaleMode::ScaleWithScreenSize, Canvas::ScreenMatchMode::Expand, 0.0f, TALL_W},
    {"TallShrink", 1170, 2532, Canvas::ScaleMode::ScaleWithScreenSize, Canvas::ScreenMatchMode::Shrink, 0.0f, TALL_H},
    {"ConstantPixelSize", 1170, 2532, Canvas::ScaleMode::ConstantPixelSize,
     Canvas::ScreenMatchMode::MatchWidthOrHeight, 0.0f, 2.0f},
    {"ScreenWithoutArea", 0, 0, Canvas::ScaleMode::ScaleWithScreenSize, Canvas::ScreenMatchMode::MatchWidthOrHeight,
     0.0f, 1.0f},
};

class CanvasScaling : public UiFixture, public testing::WithParamInterface<ScaleCase> {};

TEST_P(CanvasScaling, ScaleFactorAndSizeFollowTheScreen) {
    const ScaleCase& c = GetParam();
    world.screen().SetResolution(c.width, c.height);
    canvas.SetScaleMode(c.mode);
    canvas.SetScreenMatchMode(c.match);
    canvas.SetMatchWidthOrHeight(c.matchWidthOrHeight);
    // Set in every case, although only the ConstantPixelSize row may react to it; the other rows
    // show that it is ignored in their mode.
    canvas.SetConstantScaleFactor(2.0f);
    EXPECT_NEAR(canvas.scaleFactor(), c.expectedScale, 1e-5f);
    // The size in canvas units is pixels divided by scale: 1170 by 2532 at 1.083 is 1080 by about
    // 2337.2. The wider tolerance allows for rounding at that magnitude.
    ExpectNear(canvas.size(), {c.width / c.expectedScale, c.height / c.expectedScale}, 2e-3f);
    // Converting a point to canvas units and back has to return the same pixels at whatever scale
    // the case gives.
    ExpectNear(canvas.CanvasToScreenPoint(canvas.ScreenToCanvasPoint({100, 200})), {100, 200});
}

INSTANTIATE_TEST_SUITE_P(Modes, CanvasScaling, testing::ValuesIn(SCALE_CASES),
                         [](const testing::TestParamInfo<ScaleCase>& i) { return std::string(i.param.name); });

using Canvases = UiFixture;

TEST_F(Canvases, DefaultsMatchTheWidthOfTheReferenceResolution) {
    EXPECT_EQ(canvas.scaleMode(), Canvas::ScaleMode::ScaleWithScreenSize);
    ExpectNear(canvas.referenceResolution(), {1080, 1920});
    EXPECT_EQ(canvas.matchWidthOrHeight(), 0.0f);
    // Zero and negative scales are dropped and not clamped, so the value from before both calls,
    // 1, is still there.
    canvas.SetConstantScaleFactor(0.0f);
    canvas.SetConstantScaleFactor(-1.0f);
    EXPECT_EQ(canvas.constantScaleFactor(), 1.0f) << "a scale without size is refused";
}

// The canvas matches the width by default, so pixels are divided by 1170 / 1080: the 102 pixels at
// the lower edge become about 94.15 units, and the full width becomes 1080.
TEST_F(Canvases, SafeAreaIsReportedInCanvasUnits) {
    world.screen().SetResolution(1170, 2532);
    world.screen().safeArea = {0, 102, 1170, 2337};
    Rect safe = canvas.SafeArea();
    ExpectNear(safe, {0, 102 / TALL_W, 1080, 2337 / TALL_W}, 2e-3f);

    // A panel laid out on it covers exactly the safe pixels.
    RectTransform& panel = Widget("SafePanel", safe);
    // Going back through the canvas scale must restore the pixel rectangle the safe area came
    // from.
    ExpectNear(panel.screenRect(), {0, 102, 1170, 2337}, 2e-3f);
}

TEST_F(Canvases, DrawOrderFollowsSortingOrderThenHierarchy) {
    // A canvas created first but sorted higher draws after the fixture's canvas.
    GameObject& overlayObject = world.CreateGameObject("Overlay");
    // Placed first in the hierarchy, so by position alone it would be drawn before everything
    // else. Only its sorting order of 5 can bring it to the end.
    overlayObject.transform().SetAsFirstSibling();
    Canvas& overlay = overlayObject.AddComponent<Canvas>();
    overlay.SetSortingOrder(5);
    GameObject& sameOrderObject = world.CreateGameObject("SameOrder");
    // Keeps its default sorting order, so its place after the fixture's canvas is decided by the
    // hierarchy alone.
    Canvas& sameOrder = sameOrderObject.AddComponent<Canvas>();

    Image& a = WidgetWith<Image>("A", {0, 0, 10, 10});
    Image& b = WidgetWith<Image>("B", {0, 0, 10, 10});
    Image& aChild = WidgetWith<Image>("AChild", {0, 0, 10, 10}, a.rectTransform());
    Image& onOverlay = WidgetWith<Image>("OnOverlay", {0, 0, 10, 10}, overlay.rectTransform());
    Image& onSame = WidgetWith<Image>("OnSame", {0, 0, 10, 10}, sameOrder.rectTransform());
    // A nested canvas sorted below everything draws first; one without its own sorting stays in place.
    GameObject& nestedObject = world.CreateGameObject("Nested");
    nestedObject.transform().SetParent(&b.transform(), false);
    Canvas& nested = nestedObject.AddComponent<Canvas>();
    // Without the override a nested canvas draws in its place among the parent's widgets. With it,
    // the order of -1 counts against all canvases and moves the content ahead of the root's.
    nested.SetOverrideSorting(true);
    nested.SetSortingOrder(-1);
    Image& onNested = WidgetWith<Image>("OnNested", {0, 0, 10, 10}, nested.rectTransform());
    GameObject& inlineObject = world.CreateGameObject("Inline");
    inlineObject.transform().SetParent(&b.transform(), false);
    inlineObject.AddComponent<Canvas>();
    Image& onInline = WidgetWith<Image>("OnInline", {0, 0, 10, 10}, inlineObject.GetComponent<RectTransform>());

    // Within a canvas a parent is drawn before its children, and a whole subtree before the next
    // sibling: A, AChild, B, and then what sits inside B.
    std::vector<Graphic*> expected{&onNested, &a, &aChild, &b, &onInline, &onSame, &onOverlay};
    EXPECT_EQ(Canvas::AllGraphicsInDrawOrder(world), expected);
    // Canvases that sort on their own are numbered from 0 in drawing order. The inline one does
    // not, so it shares the number of the canvas it sits in.
    EXPECT_EQ(nested.renderOrder(), 0);
    EXPECT_EQ(canvas.renderOrder(), 1);
    EXPECT_EQ(sameOrder.renderOrder(), 2);
    EXPECT_EQ(overlay.renderOrder(), 3);
    EXPECT_EQ(inlineObject.GetComponent<Canvas>()->renderOrder(), 1);
    // Overriding the sorting does not detach the scale, which still equals that of the enclosing
    // canvas.
    EXPECT_FLOAT_EQ(nested.scaleFactor(), canvas.scaleFactor());

    // Hidden things draw nothing: an inactive object, a disabled graphic, a disabled canvas.
    a.gameObject().SetActive(false);
    // Disabling the graphic hides B alone, and the canvases below it still draw. Deactivating A's
    // object, in contrast, takes AChild away with it.
    b.SetEnabled(false);
    overlay.SetEnabled(false);
    expected = {&onNested, &onInline, &onSame};
    EXPECT_EQ(Canvas::AllGraphicsInDrawOrder(world), expected);
    // A disabled canvas has no place in the order and reports -1.
    EXPECT_EQ(overlay.renderOrder(), -1);
    // Disabling the root canvas also hides the canvases nested in it, even the one that overrides
    // its sorting. Only the separate root canvas is left.
    canvas.SetEnabled(false);
    expected = {&onSame};
    EXPECT_EQ(Canvas::AllGraphicsInDrawOrder(world), expected);
}

}  // namespace
