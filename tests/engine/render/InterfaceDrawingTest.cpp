/*
 * Checks the vertices and batches that the collector makes from canvases, images and text. Each
 * test builds widgets on the fixture's canvas, collects into the shared frame, and measures the
 * triangles by their bounds, area, colour or kind. Vertices come in drawing order, six to a quad,
 * so an index into the list tells what is drawn under what. Tests that go through several cases
 * hide each widget after its check, because the next collection would otherwise include it. The
 * text tests add a font set to the collector and are skipped where no font is found.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/render/FontSet.h"
#include "engine/render/RenderCollector.h"
#include "engine/render/TextureLibrary.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine::render::test {
namespace {

using engine::math::Color;
using engine::math::Rect;
using engine::math::Vector2;
using engine::ui::Canvas;
using engine::ui::Image;
using engine::ui::Sprite;
using engine::ui::Text;

// The interface as the renderer collects it, on the reference screen (one pixel per canvas unit).
class InterfaceDrawingTest : public engine::ui::test::UiFixture {
protected:
    RenderCollector collector;
    RenderFrame frame;

    void Collect() { collector.Collect(world, frame); }

    // Bounds of the interface vertices from `first` on.
    Rect Bounds(std::size_t first = 0, std::size_t count = ~std::size_t{0}) const {
        // Starts from inverted limits that any vertex replaces. With no vertex in the range they
        // stay inverted, so the result means something only when something was drawn.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        // Written as a difference because `first + count` would wrap around with the default
        // count, which stands for everything to the end.
        for (std::size_t i = first; i < frame.ui.size() && i - first < count; ++i) {
            x0 = std::min(x0, frame.ui[i].position.x);
            y0 = std::min(y0, frame.ui[i].position.y);
            x1 = std::max(x1, frame.ui[i].position.x);
            y1 = std::max(y1, frame.ui[i].position.y);
        }
        return Rect::MinMaxRect(x0, y0, x1, y1);
    }
    // Area covered by the interface triangles (they do not overlap within one image).
    float Area() const {
        float a = 0.0f;
        // Three vertices make one triangle, with no sharing between neighbours.
        for (std::size_t i = 0; i + 2 < frame.ui.size(); i += 3) {
            Vector2 p = frame.ui[i].position, q = frame.ui[i + 1].position, r = frame.ui[i + 2].position;
            // Half the cross product of two sides; the absolute value makes the winding
            // irrelevant. The corners (0, 0), (100, 0), (100, 100) give 10000 / 2 = 5000.
            a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
        }
        return a;
    }
    // Without a sprite the image is a plain rectangle. The rectangle is given as x, y, width and
    // height.
    Image& Picture(Rect r, const char* sprite = nullptr) {
        Image& image = WidgetWith<Image>("Image", r);
        if (sprite != nullptr) image.SetSprite(Sprite(sprite, 0, 0));
        return image;
    }
};

TEST_F(InterfaceDrawingTest, APlainImageIsTwoTrianglesOverItsRectangleInItsColour) {
    Picture({100, 200, 300, 50}).SetColor({1, 0, 0, 0.5f});
    Collect();
    // Asserted, because the checks below index into the list.
    ASSERT_EQ(frame.ui.size(), 6u);
    engine::ui::test::ExpectNear(Bounds(), {100, 200, 300, 50});
    EXPECT_EQ(frame.ui[0].color, Color(1, 0, 0, 0.5f));
    EXPECT_EQ(frame.ui[0].kind, UiVertex::Picture);
    ASSERT_EQ(frame.uiBatches.size(), 1u);
    EXPECT_EQ(frame.uiBatches[0].texture, nullptr) << "the interface atlas";
}

TEST_F(InterfaceDrawingTest, NothingIsDrawnForAHiddenOrFullyTransparentImage) {
    // Four separate ways to be invisible: the component off, the object off, a clear colour, and a
    // group at zero. One vertex from any of them fails the test.
    Picture({0, 0, 10, 10}).SetEnabled(false);
    Picture({0, 0, 10, 10}).gameObject().SetActive(false);
    Picture({0, 0, 10, 10}).SetColor(Color::clear());
    Image& faded = Picture({0, 0, 10, 10});
    faded.gameObject().AddComponent<engine::ui::CanvasGroup>().SetAlpha(0.0f);
    Collect();
    EXPECT_TRUE(frame.ui.empty());
}

TEST_F(InterfaceDrawingTest, ACanvasGroupFadesItsImages) {
    Image& image = Picture({0, 0, 10, 10});
    image.gameObject().AddComponent<engine::ui::CanvasGroup>().SetAlpha(0.25f);
    Collect();
    ASSERT_FALSE(frame.ui.empty());
    // The group's alpha multiplies the image's own, which is 1 by default: 1 * 0.25.
    EXPECT_FLOAT_EQ(frame.ui[0].color.a, 0.25f);
}

TEST_F(InterfaceDrawingTest, ASlicedPanelKeepsItsRoundCornersAtTheirSizeAndStretchesItsMiddle) {
    Image& panel = Picture({0, 0, 400, 200}, UiAtlas::ROUNDED_32);
    panel.SetType(Image::Type::Sliced);
    Collect();
    ASSERT_EQ(frame.ui.size(), 9u * 6u) << "nine quads";
    // Read from the atlas, so the test holds if the sprite's border changes. The one value serves
    // for all four sides.
    const float border = collector.atlas().Find(UiAtlas::ROUNDED_32)->border.left;
    // The bottom-left corner, then the middle.
    engine::ui::test::ExpectNear(Bounds(0, 6), {0, 0, border, border});
    // The middle is the fifth quad, so its vertices start at 4 * 6 = 24. It takes what the borders
    // leave in both directions.
    engine::ui::test::ExpectNear(Bounds(4 * 6, 6), {border, border, 400 - 2 * border, 200 - 2 * border});
    engine::ui::test::ExpectNear(Bounds(), {0, 0, 400, 200});
}

TEST_F(InterfaceDrawingTest, ASlicedPanelSmallerThanItsCornersShrinksThemTogether) {
    Image& pill = Picture({0, 0, 200, 20}, UiAtlas::ROUNDED_32);
    pill.SetType(Image::Type::Sliced);
    Collect();
    // Two corners share the height of 20, so each gets 10 and nothing is left for the row between
    // them. Two rows of three quads remain, which makes 36 vertices.
    ASSERT_EQ(frame.ui.size(), 6u * 6u) << "the rows of corners meet: no middle row";
    Rect corner = Bounds(0, 6);
    EXPECT_NEAR(corner.height, 10.0f, 1e-3f) << "half the height each";
    EXPECT_NEAR(corner.width, 10.0f, 1e-3f) << "and as wide, so the ends are round";
    engine::ui::test::ExpectNear(Bounds(), {0, 0, 200, 20});
}

TEST_F(InterfaceDrawingTest, AFilledBarShowsOnlyItsFilledPart) {
    struct Case {
        Image::FillMethod method;
        int origin;
        float amount;
        Rect shown;
    };
    // Origin 0 fills from the left or the bottom, origin 1 from the right or the top. A quarter of
    // 200 is 50, so from the right the bar covers 150 to 200.
    const Case cases[] = {
        {Image::FillMethod::Horizontal, 0, 0.25f, {0, 0, 50, 40}},
        {Image::FillMethod::Horizontal, 1, 0.25f, {150, 0, 50, 40}},
        {Image::FillMethod::Vertical, 0, 0.5f, {0, 0, 200, 20}},
        {Image::FillMethod::Vertical, 1, 0.5f, {0, 20, 200, 20}},
    };
    for (const Case& c : cases) {
        Image& bar = Picture({0, 0, 200, 40});
        bar.SetType(Image::Type::Filled);
        bar.SetFillMethod(c.method);
        bar.SetFillOrigin(c.origin);
        bar.SetFillAmount(c.amount);
        Collect();
        // The bounds must match the filled part itself: the quad is cut and not drawn whole with
        // an empty rest.
        engine::ui::test::ExpectNear(Bounds(), c.shown);
        // Hides this bar before the next one is made at the same place; its bounds would otherwise
        // mix with the next case's.
        bar.gameObject().SetActive(false);
    }
}

TEST_F(InterfaceDrawingTest, ARadialTimerCoversItsShareOfTheImage) {
    const Image::FillMethod methods[] = {Image::FillMethod::Radial360, Image::FillMethod::Radial180, Image::FillMethod::Radial90};
    for (Image::FillMethod method : methods)
        for (float amount : {0.0f, 0.125f, 0.5f, 0.8f, 1.0f})
            for (bool clockwise : {true, false}) {
                Image& timer = Picture({0, 0, 100, 100});
                timer.SetType(Image::Type::Filled);
                timer.SetFillMethod(method);
                timer.SetFillClockwise(clockwise);
                timer.SetFillOrigin(2);
                timer.SetFillAmount(amount);
                Collect();
                // A sweep from the middle of the square (or of an edge, or from a corner) covers the
                // square in proportion to the angle only where it starts and ends on the far edges;
                // the totals hold at 0, 1/2 (from the centre) and 1.
                if (amount == 0.0f) { EXPECT_TRUE(frame.ui.empty()); }
                if (amount == 1.0f) { EXPECT_NEAR(Area(), 10000.0f, 1.0f); }
                // Half a turn about the centre cuts the square into equal halves, whatever side it
                // starts from.
                if (amount == 0.5f && method == Image::FillMethod::Radial360) { EXPECT_NEAR(Area(), 5000.0f, 1.0f); }
                // An eighth of a turn is 45 degrees. From the top middle it ends in a corner, so
                // it covers one triangle of 50 by 50 / 2 = 1250.
                if (amount == 0.125f && method == Image::FillMethod::Radial360) { EXPECT_NEAR(Area(), 1250.0f, 1.0f); }
                // With amount 0 there are no vertices to measure, so size and place are checked
                // only above it. This is also all that is asked of 0.8, whose area depends on the
                // method.
                if (amount > 0.0f) {
                    EXPECT_GT(Area(), 0.0f);
                    Rect b = Bounds();
                    // Sweeping by angle must not carry a vertex past the square's edge; the small
                    // margin is for rounding.
                    EXPECT_TRUE(b.xMin() > -1e-3f && b.yMin() > -1e-3f && b.xMax() < 100.001f && b.yMax() < 100.001f)
                        << "inside the image";
                }
                timer.gameObject().SetActive(false);
            }
}

TEST_F(InterfaceDrawingTest, ARadialSweepFromTheTopClockwiseFillsTheRightHalfFirst) {
    Image& timer = Picture({0, 0, 100, 100});
    timer.SetType(Image::Type::Filled);
    timer.SetFillMethod(Image::FillMethod::Radial360);
    timer.SetFillOrigin(2);
    // The direction is not set before the first collection, so this also holds the default to be
    // clockwise.
    timer.SetFillAmount(0.5f);
    Collect();
    engine::ui::test::ExpectNear(Bounds(), {50, 0, 50, 100});
    // Only the direction changes, and the same half turn from the top now fills x from 0 to 50.
    timer.SetFillClockwise(false);
    Collect();
    engine::ui::test::ExpectNear(Bounds(), {0, 0, 50, 100});
}

TEST_F(InterfaceDrawingTest, PicturesOfTheAtlasAndTextShareOneBatchAndATextureOfItsOwnStartsAnother) {
    auto library = &world.System<TextureLibrary>();
    // A picture registered by name gets a texture of its own, outside the atlas.
    library->Add("Portrait", std::make_shared<Texture2D>(4, 4));
    Picture({0, 0, 10, 10}, UiAtlas::ROUNDED_16);
    Picture({0, 0, 10, 10});
    Picture({0, 0, 10, 10}, "Portrait");
    Picture({0, 0, 10, 10}, UiAtlas::CIRCLE);
    Picture({0, 0, 10, 10}, "no such picture");
    Collect();
    // Batches follow the drawing order: two atlas pictures, the portrait, two atlas pictures. The
    // last two can't join the first batch, as they would then be drawn under the portrait.
    ASSERT_EQ(frame.uiBatches.size(), 3u);
    EXPECT_EQ(frame.uiBatches[0].texture, nullptr);
    // Two quads of 6 vertices each: a rounded picture and a plain one need no change of texture.
    EXPECT_EQ(frame.uiBatches[0].vertexCount, 12);
    EXPECT_EQ(frame.uiBatches[1].texture, library->Find("Portrait"));
    EXPECT_EQ(frame.uiBatches[2].texture, nullptr);
    EXPECT_EQ(frame.uiBatches[2].vertexCount, 12) << "an unknown picture shows as a plain rectangle";
}

TEST_F(InterfaceDrawingTest, CanvasesDrawBySortingOrderThenInSceneOrderChildrenOverParents) {
    auto& lower = world.CreateGameObject("Lower").AddComponent<Canvas>();
    lower.SetSortingOrder(-1);
    Image& first = Picture({0, 0, 10, 10});  // on the fixture's canvas (order 0)
    Image& child = Picture({0, 0, 10, 10});
    // Parented under the first image, so the two differ by depth in the tree and not just by order
    // of creation.
    child.transform().SetParent(&first.transform(), false);
    first.SetColor(Color::red());
    child.SetColor(Color::green());
    engine::core::GameObject& under = world.CreateGameObject("Under");
    under.AddComponent<engine::ui::RectTransform>();
    under.transform().SetParent(&lower.transform(), false);
    under.AddComponent<Image>().SetColor(Color::blue());
    Collect();
    // Three plain pictures of 6 vertices, so the layers start at 0, 6 and 12.
    ASSERT_EQ(frame.ui.size(), 18u);
    EXPECT_EQ(frame.ui[0].color, Color::blue()) << "the canvas of the lower order first";
    EXPECT_EQ(frame.ui[6].color, Color::red());
    EXPECT_EQ(frame.ui[12].color, Color::green()) << "a child over its parent";
    // Raised from -1 to 5, the canvas passes the fixture's 0 and its picture moves from the first
    // place to the last, with no frame run in between.
    lower.SetSortingOrder(5);
    Collect();
    EXPECT_EQ(frame.ui[12].color, Color::blue()) << "a sorting change shows at once";
}

TEST_F(InterfaceDrawingTest, ASwitchedOffCanvasHidesItsTreeAndANestedOverridingCanvasDrawsAsItsOwnLayer) {
    Image& base = Picture({0, 0, 10, 10});
    base.SetColor(Color::red());
    engine::core::GameObject& popupObject = world.CreateGameObject("Popup");
    popupObject.AddComponent<engine::ui::RectTransform>();
    popupObject.transform().SetParent(&canvas.transform(), false);
    auto& popup = popupObject.AddComponent<Canvas>();
    engine::core::GameObject& item = world.CreateGameObject("Item");
    item.AddComponent<engine::ui::RectTransform>();
    item.transform().SetParent(&popupObject.transform(), false);
    item.AddComponent<Image>().SetColor(Color::green());
    // The popup comes after the base picture in the tree, but is put under it by its own sorting.
    popupObject.transform().SetAsFirstSibling();
    popup.SetOverrideSorting(true);
    popup.SetSortingOrder(10);
    Collect();
    ASSERT_EQ(frame.ui.size(), 12u);
    EXPECT_EQ(frame.ui[0].color, Color::red());
    EXPECT_EQ(frame.ui[6].color, Color::green());
    // Switching off the popup's canvas hides its item; the item does not fall back to the canvas
    // above. The base picture's 6 vertices remain.
    popup.SetEnabled(false);
    Collect();
    EXPECT_EQ(frame.ui.size(), 6u);
    // With the outer canvas off as well, the base picture goes too.
    canvas.SetEnabled(false);
    Collect();
    EXPECT_TRUE(frame.ui.empty());
}

class InterfaceTextTest : public InterfaceDrawingTest {
protected:
    // Owns the fonts for the whole test, as the collector is only handed a plain pointer to them.
    std::unique_ptr<FontSet> fonts = FontSet::Find({});
    void SetUp() override {
        // Skipping in SetUp keeps the test body from running, so no test reads glyphs that were
        // never loaded.
        if (fonts->empty()) GTEST_SKIP() << "no DejaVu font on this machine (Debian package fonts-dejavu-core)";
        collector.SetFonts(fonts.get());
    }
    // Starts out centred in both directions at size 40; tests that need something else change it
    // on the returned text.
    Text& Label(Rect r, const std::string& s, Text::FontStyle style = Text::FontStyle::Normal) {
        Text& t = WidgetWith<Text>("Text", r);
        t.SetText(s);
        t.SetFontSize(40);
        t.SetFontStyle(style);
        t.SetAlignment(Text::Alignment::MiddleCenter);
        return t;
    }
};

TEST_F(InterfaceTextTest, TextIsOneQuadPerVisibleCharacterInsideItsRectangle) {
    Text& t = Label({100, 100, 400, 100}, "-37 HP");
    Collect();
    // Six characters with one space among them leave five quads, 30 vertices.
    ASSERT_EQ(frame.ui.size(), 5u * 6u) << "the space draws nothing";
    Rect b = Bounds();
    EXPECT_GT(b.xMin(), 100.0f);
    EXPECT_LT(b.xMax(), 500.0f);
    // The bounds are those of the visible glyphs, whose margins differ at the two ends, so the
    // centre may be a few pixels off 300.
    EXPECT_NEAR(b.center().x, 300.0f, 4.0f) << "centred";
    EXPECT_EQ(frame.ui[0].kind, UiVertex::RegularText);
    EXPECT_EQ(frame.uiBatches.size(), 1u);
    t.SetFontStyle(Text::FontStyle::Bold);
    Collect();
    EXPECT_EQ(frame.ui[0].kind, UiVertex::BoldText);
    // The frame must carry the bold texture once bold text is in it, and it must be the one from
    // the set given to the collector.
    ASSERT_NE(frame.boldFont, nullptr);
    EXPECT_EQ(frame.boldFont, &fonts->bold()->texture());
}

TEST_F(InterfaceTextTest, LightTextGetsADarkOutlineAndDarkTextNone) {
    Text& t = Label({0, 0, 400, 100}, "7");
    // The same text is collected in two colours, so the outline can only have been chosen from the
    // colour.
    t.SetColor(Color::white());
    Collect();
    EXPECT_FLOAT_EQ(frame.ui[0].outline, 1.0f);
    t.SetColor(Text::DEFAULT_COLOR);
    Collect();
    EXPECT_FLOAT_EQ(frame.ui[0].outline, 0.0f);
}

TEST_F(InterfaceTextTest, AlignmentPlacesTheLineInTheRectangle) {
    struct Case {
        Text::Alignment alignment;
        float x, y;  // where the glyphs' bounds' centre falls, as a fraction of the rectangle
    };
    // In these fractions y grows upwards: 1 is the top edge and 0 the bottom.
    const Case cases[] = {{Text::Alignment::UpperLeft, 0.0f, 1.0f},   {Text::Alignment::MiddleCenter, 0.5f, 0.5f},
                          {Text::Alignment::LowerRight, 1.0f, 0.0f},  {Text::Alignment::MiddleLeft, 0.0f, 0.5f},
                          {Text::Alignment::UpperRight, 1.0f, 1.0f}, {Text::Alignment::LowerCenter, 0.5f, 0.0f}};
    for (const Case& c : cases) {
        Text& t = Label({0, 0, 600, 300}, "HHH");
        t.SetAlignment(c.alignment);
        Collect();
        Rect b = Bounds();
        // The glyph block touches the named side (within the side bearings and the line's spacing).
        if (c.x == 0.0f) { EXPECT_LT(b.xMin(), 8.0f); }
        // The rectangle is 600 by 300, so 592 is 8 pixels from the right edge and 280 is 20 from
        // the top. The vertical margins are wider because a line is taller than its capitals.
        if (c.x == 1.0f) { EXPECT_GT(b.xMax(), 592.0f); }
        if (c.x == 0.5f) { EXPECT_NEAR(b.center().x, 300.0f, 4.0f); }
        if (c.y == 1.0f) { EXPECT_GT(b.yMax(), 280.0f); }
        if (c.y == 0.0f) { EXPECT_LT(b.yMin(), 20.0f); }
        if (c.y == 0.5f) { EXPECT_NEAR(b.center().y, 150.0f, 12.0f); }
        t.gameObject().SetActive(false);
    }
}

// A panel's drop shadow is drawn first, under it: spread beyond it, moved by its offset, fading with the panel.
TEST_F(InterfaceDrawingTest, APanelsShadowIsDrawnUnderItSpreadAndMovedAndFadesWithIt) {
    Image& panel = Picture({200, 300, 400, 200}, UiAtlas::ROUNDED_32);
    panel.SetType(Image::Type::Sliced);
    Collect();
    // The count without a shadow comes first; it then serves to split the second frame into shadow
    // and panel.
    const std::size_t alone = frame.ui.size();
    panel.SetShadow({0, 0, 0, 0.5f}, {0, -10}, 20);
    panel.SetColor({1, 1, 1, 0.5f});
    Collect();
    ASSERT_EQ(frame.ui.size(), alone * 2) << "nine slices of shadow, then the panel's nine";
    const Rect under = Bounds(0, alone);
    // The panel spans 200 to 600 and 300 to 500. A spread of 20 widens that to 180 to 620 and 280
    // to 520, and the offset of -10 lowers the vertical part to 270 to 510.
    EXPECT_NEAR(under.xMin(), 180.0f, 1e-3f);
    EXPECT_NEAR(under.xMax(), 620.0f, 1e-3f);
    EXPECT_NEAR(under.yMin(), 270.0f, 1e-3f);
    EXPECT_NEAR(under.yMax(), 510.0f, 1e-3f);
    // 0.5 from the shadow's colour times 0.5 from the panel's.
    EXPECT_FLOAT_EQ(frame.ui[0].color.a, 0.25f) << "the shadow's own alpha times the panel's";
    // The second half of the list is the panel itself, which must keep its place and size despite
    // the shadow.
    const Rect face = Bounds(alone);
    EXPECT_NEAR(face.xMin(), 200.0f, 1e-3f);
    EXPECT_NEAR(face.yMax(), 500.0f, 1e-3f);
}

}  // namespace
}  // namespace engine::render::test
