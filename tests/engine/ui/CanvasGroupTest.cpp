/*
 * Checks how canvas groups on nested objects combine into one opacity and two flags, and how an
 * image takes them into account when drawn or hit. A parameterised suite builds a panel with an
 * image inside it, puts an optional group on each, and compares the combined result with a table.
 * Two further tests cover the limits of opacity and fill amount, and the rectangle and native size
 * an image gets.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace engine::ui;
using namespace engine::ui::test;
using engine::core::GameObject;

namespace {

// Table rows fill this by position, so reordering the fields would silently change the meaning of
// the rows. Fields left out keep their defaults: {true, 0.5f} is an enabled group at half opacity
// that blocks and is interactable.
struct GroupSettings {
    // False in an empty {}, which therefore means that no group is added at all.
    bool present = false;
    float alpha = 1;
    bool interactable = true;
    bool blocks = true;
    bool ignoreParents = false;
    bool enabled = true;
};

struct GroupCase {
    const char* name;
    GroupSettings outer;  // on the panel
    GroupSettings inner;  // on the widget inside it
    float alpha;
    bool interactable;
    bool blocks;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the raw bytes
// of the struct.
void PrintTo(const GroupCase& c, std::ostream* os) { *os << c.name; }

// Opacities multiply, as in 0.5 * 0.4 = 0.2, while each flag holds only if both groups allow it.
// An inner group that ignores its parents cuts the outer one off completely, giving 0.8 and not
// 0.4. A disabled group counts as absent.
const GroupCase GROUP_CASES[] = {
    {"NoGroups", {}, {}, 1, true, true},
    {"AlphasMultiply", {true, 0.5f}, {true, 0.4f}, 0.2f, true, true},
    {"OuterNotInteractable", {true, 1, false}, {true, 1, true}, 1, false, true},
    {"InnerNotBlocking", {true, 1, true, true}, {true, 1, true, false}, 1, true, false},
    {"OuterNotBlocking", {true, 1, true, false}, {true, 1, true, true}, 1, true, false},
    {"InnerIgnoresTheOuterGroup", {true, 0.5f, false, false}, {true, 0.8f, true, true, true}, 0.8f, true, true},
    {"DisabledGroupsDoNotCount", {true, 0.5f, false, false, false, false}, {}, 1, true, true},
};

class CanvasGroups : public UiFixture, public testing::WithParamInterface<GroupCase> {
protected:
    static void Apply(GameObject& o, const GroupSettings& s) {
        if (!s.present) return;
        CanvasGroup& g = o.AddComponent<CanvasGroup>();
        g.SetAlpha(s.alpha);
        g.SetInteractable(s.interactable);
        g.SetBlocksRaycasts(s.blocks);
        g.SetIgnoreParentGroups(s.ignoreParents);
        g.SetEnabled(s.enabled);
    }
};

TEST_P(CanvasGroups, CombineDownTheHierarchy) {
    const GroupCase& c = GetParam();
    RectTransform& panel = Widget("Panel", {0, 0, 500, 500});
    Image& image = WidgetWith<Image>("Image", {0, 0, 100, 100}, &panel);
    Apply(panel.gameObject(), c.outer);
    Apply(image.gameObject(), c.inner);
    // The image has an opacity of its own, so the drawn value shows both factors: with groups at
    // 0.5 and 0.4 it is 0.5 * 0.2 = 0.1.
    image.SetColor({1, 0.5f, 0.25f, 0.5f});

    EXPECT_FLOAT_EQ(CanvasGroup::AlphaOf(image.gameObject()), c.alpha);
    EXPECT_EQ(CanvasGroup::InteractableOf(image.gameObject()), c.interactable);
    EXPECT_EQ(CanvasGroup::BlocksRaycastsOf(image.gameObject()), c.blocks);
    // The point lies inside the image, so only a group can turn the hit down.
    EXPECT_EQ(image.Raycast({50, 50}), c.blocks);
    engine::math::Color drawn = image.DrawColor();
    EXPECT_FLOAT_EQ(drawn.a, 0.5f * c.alpha);
    EXPECT_FLOAT_EQ(drawn.g, 0.5f) << "only the opacity changes";
}

// The case name becomes part of the test name, so it has to be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Hierarchies, CanvasGroups, testing::ValuesIn(GROUP_CASES),
                         [](const testing::TestParamInfo<GroupCase>& i) { return std::string(i.param.name); });

using Graphics = UiFixture;

// Both setters clamp to 0..1 and ignore NaN. The last row expects 0 because the step before it,
// -3, was clamped to 0.
TEST_F(Graphics, OpacityAndFillAmountStayInRange) {
    CanvasGroup& group = canvasObject.AddComponent<CanvasGroup>();
    Image& bar = WidgetWith<Image>("Bar", {0, 0, 100, 10});
    struct Step {
        float input;
        float expected;
    };
    // Each step starts where the previous one left the value; NaN leaves it alone.
    const Step steps[] = {{0.25f, 0.25f}, {1.2f, 1}, {-3, 0}, {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const Step& st : steps) {
        group.SetAlpha(st.input);
        bar.SetFillAmount(st.input);
        EXPECT_EQ(group.alpha(), st.expected) << st.input;
        EXPECT_EQ(bar.fillAmount(), st.expected) << st.input;
    }
}

TEST_F(Graphics, AWidgetGetsALayoutRectangleAndItsSpritesNativeSize) {
    GameObject& o = world.CreateGameObject("Icon");
    // The object joins the canvas before the image is added, and the image is then expected to
    // report that canvas.
    o.transform().SetParent(&canvasObject.transform(), false);
    Image& icon = o.AddComponent<Image>();
    // An assertion that stops the test, because the pointer is dereferenced further down.
    ASSERT_NE(icon.rectTransform(), nullptr);
    EXPECT_EQ(icon.canvas(), &canvas);
    Sprite star("star", 256, 128);
    // A sub-rectangle of the 256 by 128 texture; from here on the sprite's size is 64 by 32.
    star.rect = {0, 0, 64, 32};
    icon.SetSprite(star);
    // With anchors at opposite corners the rectangle stretches with its parent, so SetNativeSize
    // has to allow for the parent's size to arrive at 64 by 32.
    icon.rectTransform()->SetAnchors({0, 0}, {1, 1});
    icon.SetNativeSize();
    ExpectNear(icon.rectTransform()->rect().size(), {64, 32});
    EXPECT_EQ(icon.sprite().size().x, 64);
    EXPECT_EQ(Sprite("bg", 1000, 2000).size().y, 2000) << "the whole texture without a sub-rectangle";
}

}  // namespace
