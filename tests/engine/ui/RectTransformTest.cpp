/*
 * Checks where rectangles end up on a canvas and on the screen. The fixture supplies a world, a
 * canvas with a reference size of 1080×1920 and a frame loop; each test places rectangles through
 * anchors, pivot, size and anchored position, then reads the result back in canvas units, screen
 * pixels or Transform values. Two table-driven suites cover anchor arithmetic and screen scaling.
 * The remaining tests change one input afterwards, such as the resolution, the parent, its size or
 * the Transform, and check which values follow and which stay put.
 */
#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace engine::ui;
using namespace engine::ui::test;
using engine::core::GameObject;
using engine::math::Quaternion;
using engine::math::Rect;
using engine::math::Vector2;
using engine::math::Vector3;

namespace {

// One placement under the 1080×1920 canvas and the rectangle it must give. The name also becomes
// the test's suffix, so it has to be unique and made of letters and digits.
struct AnchorCase {
    const char* name;
    Vector2 anchorMin;
    Vector2 anchorMax;
    Vector2 pivot;
    Vector2 anchoredPosition;
    Vector2 sizeDelta;
    Rect expectedCanvasRect;      // canvas units, from the canvas's lower-left corner
    Vector2 expectedLocalPosition;  // pivot relative to the canvas centre
};

// GoogleTest finds this overload through the argument's namespace, so it has to stay beside the
// struct. Failures then show the case name instead of the raw bytes.
void PrintTo(const AnchorCase& c, std::ostream* os) { *os << c.name; }

// Size is the anchor span plus sizeDelta, and the pivot sits at its own fraction of that span plus
// anchoredPosition. In the last row the x anchors are 108 and 324, so the width is 216 + 20 = 236;
// the pivot is at 108 + 0.25 × 216 + 8 = 170 and the left edge at 170 - 0.25 × 236 = 111. Measured
// from the canvas centre, the pivot is at 170 - 540 = -370.
const AnchorCase ANCHOR_CASES[] = {
    {"Centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {490, 910, 100, 100}, {0, 0}},
    {"BottomLeftCorner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}, {-530, -940}},
    {"TopRightCornerInset", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {200, 100}, {870, 1800, 200, 100}, {530, 940}},
    {"StretchedWithMargins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -100}, {20, 50, 1040, 1820}, {0, 0}},
    {"TopBar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 150}, {0, 1770, 1080, 150}, {0, 960}},
    {"HalfWidthBandLeftPivot", {0.25f, 0.5f}, {0.75f, 0.5f}, {0, 0.5f}, {5, 0}, {0, 40}, {275, 940, 540, 40},
     {-265, 0}},
    {"PivotFarAboveTheRect", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 10}, {0, 0}, {100, 50}, {490, 460, 100, 50}, {0, 0}},
    {"SplitAnchorsOffCentrePivot", {0.1f, 0.2f}, {0.3f, 0.6f}, {0.25f, 0.75f}, {8, -6}, {20, 10},
     {111, 370.5f, 236, 778}, {-370, -6}},
};

// The fixture brings the world and canvas, and WithParamInterface adds GetParam(), which TEST_P
// needs.
class AnchorLayout : public UiFixture, public testing::WithParamInterface<AnchorCase> {};

// Reads one placement through each of its views: canvas, screen and local rectangle, Transform,
// offsets and corners. An error in a single conversion therefore shows up apart from an error in
// the layout itself.
TEST_P(AnchorLayout, PlacesTheChildInTheCanvas) {
    const AnchorCase& c = GetParam();
    GameObject& o = world.CreateGameObject(c.name);
    RectTransform& rt = o.AddComponent<RectTransform>();
    o.transform().SetParent(&canvasObject.transform(), false);
    // Place takes the size before the position, the reverse of the struct's field order. Both are
    // Vector2, so swapping them would still compile.
    Place(rt, c.anchorMin, c.anchorMax, c.pivot, c.sizeDelta, c.anchoredPosition);

    ExpectNear(rt.canvasRect(), c.expectedCanvasRect);
    ExpectNear(rt.screenRect(), c.expectedCanvasRect);  // one pixel per unit on the reference screen
    ExpectNear(rt.rect().size(), c.expectedCanvasRect.size());
    Vector3 lp = o.transform().localPosition();
    ExpectNear({lp.x, lp.y}, c.expectedLocalPosition);

    // The offsets are the corners measured from their anchors.
    Vector2 canvasSize = canvas.size();
    Vector2 lowerAnchor{c.anchorMin.x * canvasSize.x, c.anchorMin.y * canvasSize.y};
    Vector2 upperAnchor{c.anchorMax.x * canvasSize.x, c.anchorMax.y * canvasSize.y};
    // In the last row the lower-left corner (111, 370.5) less its anchor (108, 384) gives (3,
    // -13.5), and the upper-right gives (23, -3.5). Their difference is (20, 10), which is the
    // sizeDelta again.
    ExpectNear(rt.offsetMin(), c.expectedCanvasRect.min() - lowerAnchor);
    ExpectNear(rt.offsetMax(), c.expectedCanvasRect.max() - upperAnchor);

    // The corners run clockwise from the lower left: lower left, upper left, upper right, lower
    // right.
    auto corners = rt.GetWorldCorners();
    ExpectNear(corners[0], c.expectedCanvasRect.min());
    ExpectNear(corners[1], {c.expectedCanvasRect.xMin(), c.expectedCanvasRect.yMax()});
    ExpectNear(corners[2], c.expectedCanvasRect.max());
    ExpectNear(corners[3], {c.expectedCanvasRect.xMax(), c.expectedCanvasRect.yMin()});
}

INSTANTIATE_TEST_SUITE_P(OnTheReferenceCanvas, AnchorLayout, testing::ValuesIn(ANCHOR_CASES),
                         [](const testing::TestParamInfo<AnchorCase>& i) { return std::string(i.param.name); });

// One resolution with the scale factor and the pixel rectangles expected for three widgets whose
// sizes in canvas units stay the same.
struct ScreenCase {
    const char* name;
    int width;
    int height;
    float scale;
    Rect topBar;       // screen pixels: stretched across the top, 150 units high
    Rect cornerButton;  // 200×100 units, 20 units in from the bottom-right corner
    Rect centreBox;    // 100×100 units at the centre
};

void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

// The first screen has the reference proportions, so both axes give 0.5. The second is taller, and
// its scale follows the width: 1170 / 1080 = 1.0833, not 2532 / 1920. There the button is 200 ×
// 1.0833 = 216.67 pixels wide and starts at 1170 - 21.67 - 216.67 = 931.67.
const ScreenCase SCREEN_CASES[] = {
    {"HalfReference540x960", 540, 960, 0.5f, {0, 885, 540, 75}, {430, 10, 100, 50}, {245, 455, 50, 50}},
    {"TallPhone1170x2532", 1170, 2532, 1170.0f / 1080.0f, {0, 2369.5f, 1170, 162.5f},
     {931.6667f, 21.6667f, 216.6667f, 108.3333f}, {530.8333f, 1211.8333f, 108.3333f, 108.3333f}},
};

class ScreenScaling : public UiFixture, public testing::WithParamInterface<ScreenCase> {};

// Sets the resolution before creating the widgets, then compares pixels with a tolerance of 2e-3,
// since the expected values are rounded to four decimals.
TEST_P(ScreenScaling, AnchoredWidgetsFollowTheScreen) {
    const ScreenCase& c = GetParam();
    world.screen().SetResolution(c.width, c.height);
    RectTransform& bar = Widget("TopBar", {});
    Place(bar, {0, 1}, {1, 1}, {0.5f, 1}, {0, 150}, {0, 0});
    RectTransform& button = Widget("Button", {});
    Place(button, {1, 0}, {1, 0}, {1, 0}, {200, 100}, {-20, 20});
    RectTransform& box = Widget("Box", {});
    Place(box, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {0, 0});

    EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-5f);
    ExpectNear(bar.screenRect(), c.topBar, 2e-3f);
    ExpectNear(button.screenRect(), c.cornerButton, 2e-3f);
    ExpectNear(box.screenRect(), c.centreBox, 2e-3f);
    // The Transform's world position is the pivot in screen pixels.
    Vector3 p = button.transform().position();
    // The button's pivot is (1, 0), its lower-right corner, hence xMax with yMin.
    ExpectNear({p.x, p.y}, {c.cornerButton.xMax(), c.cornerButton.yMin()}, 2e-3f);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenScaling, testing::ValuesIn(SCREEN_CASES),
                         [](const testing::TestParamInfo<ScreenCase>& i) { return std::string(i.param.name); });

using RectLayout = UiFixture;

// Separates two ways a new resolution takes effect: layout properties give the new place at once,
// while the Transform is checked after a frame has run.
TEST_F(RectLayout, AScreenChangeMovesAnchoredWidgetsAndTheFramePassUpdatesTransforms) {
    RectTransform& corner = Widget("Corner", {});
    Place(corner, {1, 1}, {1, 1}, {1, 1}, {100, 100}, {0, 0});
    ExpectNear(corner.screenPosition(), {1080, 1920});

    world.screen().SetResolution(1170, 2532);
    // Layout is read live...
    ExpectNear(corner.screenPosition(), {1170, 2532});
    // The resolution changes again with no layout read before the step, so the frame pass can't
    // lean on work done by an earlier read.
    world.screen().SetResolution(540, 960);
    // ...and one frame writes it into every Transform without anyone reading it.
    loop.Step();
    Vector3 p = corner.transform().position();
    ExpectNear({p.x, p.y}, {540, 960});
    // The pass writing a new local position must not count as a move by hand; the anchored
    // position stays at zero.
    ExpectNear(corner.anchoredPosition(), {0, 0});
}

// Rotation and scale reach the corners and the hit test, while screenRect is the upright box
// around the turned shape.
TEST_F(RectLayout, RotationAndScaleOfParentsShapeTheCornersAndTheHitArea) {
    RectTransform& parent = Widget("Parent", {});
    Place(parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0});
    parent.SetLocalRotation(Quaternion::Euler(0, 0, 90));
    RectTransform& child = Widget("Child", {}, &parent);
    Place(child, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10}, {50, 0});
    child.SetLocalScale({2, 2, 1});

    // A quarter turn stands the 200×100 rectangle upright about the screen centre.
    ExpectNear(parent.screenRect(), {490, 860, 100, 200});
    auto corners = parent.GetWorldCorners();
    // The corner lies at (-100, -50) from the pivot. A quarter turn takes it to (50, -100), and
    // adding the centre (540, 960) gives (590, 860).
    ExpectNear(corners[0], {590, 860});  // the own bottom-left corner, turned
    // The two points tell the turned rectangle from the unturned one. The first is 90 above the
    // centre, inside only when the 200 side stands upright; the second is 90 to the right, inside
    // only when it lies flat.
    EXPECT_TRUE(parent.ContainsScreenPoint({540, 1050}));
    EXPECT_FALSE(parent.ContainsScreenPoint({630, 960}));
    // 50 units along the parent's turned x axis is 50 up; the child is scaled to 20×20.
    ExpectNear(child.screenRect(), {530, 1000, 20, 20});
    ExpectNear(child.screenPosition(), {540, 1010});

    // A scale of zero can't be inverted, so mapping the screen point back into the rectangle has
    // no answer, and the hit test must say no even at the pivot.
    child.SetLocalScale({0, 0, 1});
    EXPECT_FALSE(child.ContainsScreenPoint({540, 1010})) << "a collapsed widget covers nothing";
}

// The size helper works with whatever anchors are set, while the edge helper picks anchors on the
// edge it is given.
TEST_F(RectLayout, SizeAndEdgeHelpersKeepTheAnchorsTheyAreGiven) {
    RectTransform& stretched = Widget("Stretched", {});
    Place(stretched, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    stretched.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 500);
    EXPECT_FLOAT_EQ(stretched.rect().width, 500);
    // The anchors span the full 1080 units, so a width of 500 needs a sizeDelta of 500 - 1080 =
    // -580.
    EXPECT_FLOAT_EQ(stretched.sizeDelta().x, -580);
    ExpectNear(stretched.anchorMax(), {1, 1});

    // Setting both offsets replaces the width set above: the corners become (20, 30) and (1080 -
    // 40, 1920 - 50), which is 1020×1840.
    stretched.SetOffsetMin({20, 30});
    stretched.SetOffsetMax({-40, -50});
    ExpectNear(stretched.canvasRect(), {20, 30, 1020, 1840});

    RectTransform& edge = Widget("Edge", {});
    // Each call settles one axis and leaves the other alone. Top gives y = 1920 - 30 - 150 = 1740
    // and Right gives x = 1080 - 10 - 200 = 870; the later calls move the same rectangle to the
    // opposite edges.
    edge.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 30, 150);
    edge.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, 10, 200);
    ExpectNear(edge.canvasRect(), {870, 1740, 200, 150});
    edge.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 10, 200);
    edge.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Bottom, 30, 150);
    ExpectNear(edge.canvasRect(), {10, 30, 200, 150});
}

// Size and position set by hand on the root canvas have no effect on its layout. It still covers
// the screen, 2532 / 1.0833 = 2337.23 units high, with its Transform at the screen centre and the
// scale factor as its local scale.
TEST_F(RectLayout, TheCanvasRectangleIsDrivenByTheScreen) {
    world.screen().SetResolution(1170, 2532);
    RectTransform& root = *canvas.rectTransform();
    root.SetSizeDelta({10, 10});
    root.SetAnchoredPosition({5, 5});
    ExpectNear(root.canvasRect(), {0, 0, 1080, 2337.2307f}, 2e-3f);
    ExpectNear(root.screenRect(), {0, 0, 1170, 2532}, 2e-3f);
    Vector3 p = canvasObject.transform().position();
    ExpectNear({p.x, p.y}, {585, 1266});
    EXPECT_NEAR(canvasObject.transform().localScale().x, 1170.0f / 1080.0f, 1e-5f);
}

// Writes to the Transform flow back into the anchored position. The half-size screen makes one
// unit half a pixel, so mixing up units and pixels would fail here.
TEST_F(RectLayout, MovingTheTransformMovesTheAnchoredPosition) {
    world.screen().SetResolution(540, 960);
    RectTransform& panel = Widget("Panel", {100, 200, 400, 300});
    RectTransform& label = Widget("Label", {10, 20, 50, 50}, &panel);

    // A tween of the local position (canvas units) is taken over.
    Vector3 lp = label.transform().localPosition();
    label.transform().SetLocalPosition({lp.x + 30, lp.y + 40, lp.z});
    ExpectNear(label.anchoredPosition(), {40, 60});

    // A world position is a screen point.
    label.transform().SetPosition({300, 200, 0});
    ExpectNear(label.screenPosition(), {300, 200});
    // The point is (600, 400) in canvas units; less the panel's corner at (100, 200) that leaves
    // (500, 200).
    ExpectNear(label.anchoredPosition(), {300 / 0.5f - 100 - 0, 200 / 0.5f - 200});

    label.SetScreenPosition({120, 140});
    ExpectNear(label.screenPosition(), {120, 140});
    Vector3 wp = label.transform().position();
    ExpectNear({wp.x, wp.y}, {120, 140});
    // Pixels (120, 140) are units (240, 280), again less the panel's corner.
    ExpectNear(label.anchoredPosition(), {140, 80});
}

// The panel's top-right corner is at (500, 400), so the button's is at (495, 395) and its lower
// left at (455, 355). Growing the panel by 200 each way shifts the button by 200 with its anchored
// position unchanged.
TEST_F(RectLayout, ParentSizeChangesMoveChildrenAnchoredToTheParent) {
    RectTransform& panel = Widget("Panel", {100, 100, 400, 300});
    RectTransform& close = Widget("Close", {}, &panel);
    Place(close, {1, 1}, {1, 1}, {1, 1}, {40, 40}, {-5, -5});
    ExpectNear(close.canvasRect(), {455, 355, 40, 40});

    panel.SetSizeDelta({600, 500});
    ExpectNear(close.canvasRect(), {655, 555, 40, 40});
    ExpectNear(close.anchoredPosition(), {-5, -5});
}

TEST_F(RectLayout, ReparentingKeepsTheAnchoredPlacement) {
    RectTransform& left = Widget("Left", {0, 0, 500, 500});
    RectTransform& right = Widget("Right", {500, 0, 500, 500});
    RectTransform& item = Widget("Item", {10, 20, 30, 30}, &left);
    ExpectNear(item.canvasRect(), {10, 20, 30, 30});

    // Passing false keeps the local placement instead of the place on screen, so the item shifts
    // by the 500 units between the two parents.
    item.transform().SetParent(&right.transform(), false);
    ExpectNear(item.anchoredPosition(), {10, 20});
    ExpectNear(item.canvasRect(), {510, 20, 30, 30});
}

// Instantiating a template under a parent must lay the copy out against that parent, and the
// copied child against the copied root.
TEST_F(RectLayout, ACopyUnderAnotherParentKeepsItsLayout) {
    RectTransform& holder = Widget("Holder", {300, 400, 200, 200});
    GameObject& tpl = world.Templates().CreateGameObject("Card");
    RectTransform& tplRect = tpl.AddComponent<RectTransform>();
    Place(tplRect, {0, 0}, {0, 0}, {0, 0}, {50, 60}, {5, 6});
    GameObject& tplChild = world.Templates().CreateGameObject("Title");
    RectTransform& tplChildRect = tplChild.AddComponent<RectTransform>();
    tplChild.transform().SetParent(&tpl.transform(), false);
    Place(tplChildRect, {0, 1}, {1, 1}, {0.5f, 1}, {0, 10}, {0, 0});

    GameObject& copy = world.Instantiate(tpl, &holder.transform());
    RectTransform* rt = copy.GetComponent<RectTransform>();
    ASSERT_NE(rt, nullptr);
    ExpectNear(rt->canvasRect(), {305, 406, 50, 60});
    RectTransform* title = copy.transform().GetChild(0)->GetComponent<RectTransform>();
    // The title is stretched across the card's top edge: 50 wide like the card, with its top at
    // 406 + 60 = 466 and its bottom 10 lower.
    ExpectNear(title->canvasRect(), {305, 456, 50, 10});
}

}  // namespace
