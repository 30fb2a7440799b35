/*
 * Sends pointer events at screen positions and checks which widget reacts. The event system looks
 * for the graphic drawn topmost at the point, then gives the press to a selectable on that object
 * or above it; a click needs the release to land on the same selectable. Table-driven suites cover
 * the stacking of two buttons and changes to the upper one. The other tests follow a press through
 * moving, hiding, destroying and canvas scaling, and drag a slider.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace engine::ui;
using namespace engine::ui::test;
using engine::core::GameObject;
using engine::math::Rect;
using engine::math::Vector2;

namespace {

// A button with its image: the usual pressable widget.
struct Pressable {
    // These pointers own nothing: the object and its components belong to the world and dangle
    // once the object is destroyed.
    GameObject* object = nullptr;
    Image* image = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

class Events : public UiFixture {
protected:
    EventSystem& events = world.System<EventSystem>();
    // Held by pointer so that a Pressable keeps its address when the vector grows; the click
    // handlers and the references handed to the tests rely on that.
    std::vector<std::unique_ptr<Pressable>> pressables;

    // Without a parent the rectangle lies directly on the fixture's canvas; with one it is
    // measured from the parent.
    Pressable& MakeButton(const std::string& name, Rect r, RectTransform* parent = nullptr) {
        auto p = std::make_unique<Pressable>();
        RectTransform& rt = Widget(name, r, parent);
        p->object = &rt.gameObject();
        p->image = &p->object->AddComponent<Image>();
        p->button = &p->object->AddComponent<Button>();
        Pressable* raw = p.get();
        // Captures the raw pointer because `p` itself is moved into the vector on the next line.
        p->button->onClick.Subscribe([raw] { ++raw->clicks; });
        pressables.push_back(std::move(p));
        return *raw;
    }
};

// Lies within both buttons of each stack, so only the drawing order decides who gets the press.
const Vector2 POINT{150, 150};

// Two buttons overlapping at POINT, set up so that `top` is drawn after `bottom`.
class TopMost;
// TopMost is declared ahead because the two types need each other: the case takes the fixture as
// an argument, and the fixture takes the case as its parameter.
struct StackCase {
    const char* name;
    std::function<std::pair<Pressable*, Pressable*>(TopMost&)> build;  // {top, bottom}
};

void PrintTo(const StackCase& c, std::ostream* os) { *os << c.name; }

// The builders in the table are free lambdas and cannot reach protected members, so this fixture
// makes public what they need.
class TopMost : public Events, public testing::WithParamInterface<StackCase> {
public:
    using Events::MakeButton;
    engine::core::World& TheWorld() { return world; }
    RectTransform* RectOf(Pressable& p) { return p.object->GetComponent<RectTransform>(); }
};

const StackCase STACK_CASES[] = {
    {"LaterSibling",
     [](TopMost& t) {
         Pressable& bottom = t.MakeButton("First", {100, 100, 100, 100});
         Pressable& top = t.MakeButton("Second", {120, 120, 100, 100});
         return std::pair{&top, &bottom};
     }},
    {"DeeperChild",
     [](TopMost& t) {
         Pressable& bottom = t.MakeButton("Parent", {100, 100, 100, 100});
         // Measured from the parent at (100, 100), so the child covers 140 to 160 on both axes and
         // contains POINT.
         Pressable& top = t.MakeButton("Child", {40, 40, 20, 20}, t.RectOf(bottom));
         return std::pair{&top, &bottom};
     }},
    {"LaterSiblingOverEarlierSiblingsChild",
     [](TopMost& t) {
         // The parent stays away from POINT while its child reaches over it. This shows that a
         // child is hit outside its parent's rectangle, and that a later sibling still draws above
         // the whole earlier subtree.
         Pressable& first = t.MakeButton("First", {0, 0, 10, 10});
         Pressable& bottom = t.MakeButton("FirstsChild", {100, 100, 100, 100}, t.RectOf(first));
         Pressable& top = t.MakeButton("Second", {140, 140, 20, 20});
         return std::pair{&top, &bottom};
     }},
    {"SiblingMovedToTheEnd",
     [](TopMost& t) {
         Pressable& top = t.MakeButton("First", {100, 100, 100, 100});
         Pressable& bottom = t.MakeButton("Second", {100, 100, 100, 100});
         // Both buttons have the same rectangle, so moving the first one to the end of the
         // siblings is all that puts it on top.
         top.object->transform().SetAsLastSibling();
         return std::pair{&top, &bottom};
     }},
    {"HigherCanvasSortOrder",
     [](TopMost& t) {
         GameObject& overlayObject = t.TheWorld().CreateGameObject("Overlay");
         // First in the hierarchy, so nothing but the sorting order of 1 lifts this canvas above
         // the main one.
         overlayObject.transform().SetAsFirstSibling();
         Canvas& overlay = overlayObject.AddComponent<Canvas>();
         overlay.SetSortingOrder(1);
         Pressable& top = t.MakeButton("OnOverlay", {100, 100, 100, 100}, overlay.rectTransform());
         Pressable& bottom = t.MakeButton("OnMain", {100, 100, 100, 100});
         return std::pair{&top, &bottom};
     }},
    {"LowerCanvasSortOrderLosesEvenWhenLater",
     [](TopMost& t) {
         Pressable& top = t.MakeButton("OnMain", {100, 100, 100, 100});
         GameObject& backObject = t.TheWorld().CreateGameObject("Back");
         Canvas& back = backObject.AddComponent<Canvas>();
         // The canvas was created later and would win by hierarchy; the negative order puts it
         // behind.
         back.SetSortingOrder(-3);
         Pressable& bottom = t.MakeButton("OnBack", {100, 100, 100, 100}, back.rectTransform());
         return std::pair{&top, &bottom};
     }},
};

TEST_P(TopMost, ThePressGoesToTheWidgetDrawnOnTop) {
    // The stack is built here and not in the table, because it needs the world of the running
    // fixture.
    auto [top, bottom] = GetParam().build(*this);
    EXPECT_EQ(events.Raycast(POINT), top->image);
    std::vector<Graphic*> all{top->image, bottom->image};
    // The list runs from front to back, the reverse of the drawing order, and still contains the
    // covered button that gets no click.
    EXPECT_EQ(events.RaycastAll(POINT), all);
    events.Click(POINT);
    EXPECT_EQ(top->clicks, 1);
    EXPECT_EQ(bottom->clicks, 0);
}

INSTANTIATE_TEST_SUITE_P(Stacks, TopMost, testing::ValuesIn(STACK_CASES),
                         [](const testing::TestParamInfo<StackCase>& i) { return std::string(i.param.name); });

// Ways of changing the top button of a stack, and where a press then goes.
enum class Outcome { Top, Bottom, Nobody };

struct TopChange {
    const char* name;
    std::function<void(Pressable& top)> change;
    Outcome outcome;
};

void PrintTo(const TopChange& c, std::ostream* os) { *os << c.name; }

// A change that takes the image out of the hit test lets the press fall through to the lower
// button. A change that only stops the button leaves the image in the way, so nobody is clicked.
// Zero opacity does neither: an invisible button still takes its press.
const TopChange TOP_CHANGES[] = {
    {"Unchanged", [](Pressable&) {}, Outcome::Top},
    {"ObjectInactive", [](Pressable& p) { p.object->SetActive(false); }, Outcome::Bottom},
    {"ImageDisabled", [](Pressable& p) { p.image->SetEnabled(false); }, Outcome::Bottom},
    {"NotARaycastTarget", [](Pressable& p) { p.image->SetRaycastTarget(false); }, Outcome::Bottom},
    {"GroupNotBlocking",
     [](Pressable& p) { p.object->AddComponent<CanvasGroup>().SetBlocksRaycasts(false); }, Outcome::Bottom},
    {"CollapsedToZeroScale", [](Pressable& p) { p.object->transform().SetLocalScale({0, 0, 1}); }, Outcome::Bottom},
    {"MovedAway", [](Pressable& p) { p.object->GetComponent<RectTransform>()->SetAnchoredPosition({600, 600}); },
     Outcome::Bottom},
    {"ButtonNotInteractable", [](Pressable& p) { p.button->SetInteractable(false); }, Outcome::Nobody},
    {"GroupNotInteractable",
     [](Pressable& p) { p.object->AddComponent<CanvasGroup>().SetInteractable(false); }, Outcome::Nobody},
    {"InvisibleGroupStillBlocking", [](Pressable& p) { p.object->AddComponent<CanvasGroup>().SetAlpha(0); },
     Outcome::Top},
    {"ButtonDisabledLeavesABlockingImage", [](Pressable& p) { p.button->SetEnabled(false); }, Outcome::Nobody},
};

class TopChanges : public Events, public testing::WithParamInterface<TopChange> {};

TEST_P(TopChanges, DecideWhoGetsThePress) {
    Pressable& bottom = MakeButton("Bottom", {100, 100, 100, 100});
    // Has the same rectangle as the lower button and is created after it, so it covers that one
    // completely until the change is applied.
    Pressable& top = MakeButton("Top", {100, 100, 100, 100});
    GetParam().change(top);
    events.Click(POINT);
    Outcome o = GetParam().outcome;
    EXPECT_EQ(top.clicks, o == Outcome::Top ? 1 : 0);
    EXPECT_EQ(bottom.clicks, o == Outcome::Bottom ? 1 : 0);
    // Holds for all the outcomes, because the lower button always remains under the pointer.
    EXPECT_TRUE(events.IsPointerOverUI(POINT));
}

INSTANTIATE_TEST_SUITE_P(Changes, TopChanges, testing::ValuesIn(TOP_CHANGES),
                         [](const testing::TestParamInfo<TopChange>& i) { return std::string(i.param.name); });

// The label is drawn over the button and is what the raycast finds. It is not selectable itself,
// so the press climbs to the parent that is.
TEST_F(Events, APressOnALabelReachesTheButtonAboveIt) {
    Pressable& play = MakeButton("Play", {100, 100, 300, 100});
    RectTransform& labelRect = Widget("Label", {0, 0, 300, 100}, play.object->GetComponent<RectTransform>());
    Text& label = labelRect.gameObject().AddComponent<Text>();
    EXPECT_EQ(events.Raycast(POINT), &label);
    events.Click(POINT);
    EXPECT_EQ(play.clicks, 1);
}

TEST_F(Events, APanelWithoutSelectablesSwallowsPresses) {
    Pressable& below = MakeButton("Below", {100, 100, 100, 100});
    // Covers the whole reference screen and is drawn last. Neither it nor its parents hold a
    // selectable, so the press ends there and is not passed on to the button underneath.
    WidgetWith<Image>("Panel", {0, 0, 1080, 1920});
    events.Click(POINT);
    EXPECT_EQ(below.clicks, 0);
    EXPECT_TRUE(events.IsPointerOverUI(POINT));
    EXPECT_EQ(events.pressed(), nullptr);
}

TEST_F(Events, EmptySpaceIsNotOverTheInterface) {
    Pressable& button = MakeButton("Button", {100, 100, 100, 100});
    EXPECT_FALSE(events.IsPointerOverUI({500, 500}));
    events.Click({500, 500});
    EXPECT_EQ(button.clicks, 0);
    // Edges belong to the widget.
    EXPECT_TRUE(events.IsPointerOverUI({100, 100}));
    // The button spans 100 to 200 with both ends included, so 200 is a hit and 200.5 is a miss.
    EXPECT_TRUE(events.IsPointerOverUI({200, 200}));
    EXPECT_FALSE(events.IsPointerOverUI({200.5f, 150}));
}

TEST_F(Events, AClickIsAReleaseOverTheButtonThatWasPressed) {
    Pressable& a = MakeButton("A", {100, 100, 100, 100});
    Pressable& b = MakeButton("B", {300, 100, 100, 100});

    events.PointerDown(POINT);
    EXPECT_EQ(events.pressed(), a.button);
    EXPECT_TRUE(a.button->isPressed());
    // The point lies on B, but the press began on A, so neither of them counts a click.
    events.PointerUp({350, 150});
    EXPECT_EQ(a.clicks + b.clicks, 0) << "released over another button";
    EXPECT_FALSE(a.button->isPressed());

    events.PointerDown(POINT);
    // Leaving the button does not end the press; only the place of the release decides.
    events.PointerMove({500, 500});
    events.PointerUp({160, 160});
    EXPECT_EQ(a.clicks, 1) << "moving away and back still clicks";

    events.PointerDown(POINT);
    a.object->SetActive(false);
    events.PointerUp(POINT);
    EXPECT_EQ(a.clicks, 1) << "hidden before the release";
    // The release just before ended the press even though it gave no click, so this one has
    // nothing left to act on.
    events.PointerUp(POINT);
    EXPECT_EQ(a.clicks, 1) << "a release without a press does nothing";
}

TEST_F(Events, AButtonDestroyedBetweenPressAndReleaseIsForgotten) {
    Pressable& a = MakeButton("A", {100, 100, 100, 100});
    events.PointerDown(POINT);
    engine::core::Object::Destroy(*a.object);
    // The step lets the world finish the destruction. `a.object` and `a.button` must not be used
    // after it.
    loop.Step();
    EXPECT_EQ(events.pressed(), nullptr);
    // Neither call has an expectation: what matters is that they run without reaching for the
    // destroyed button.
    events.PointerUp(POINT);
    events.PointerMove(POINT);
}

TEST_F(Events, AClickHandlerMayHideItsOwnPanel) {
    Pressable& close = MakeButton("Close", {100, 100, 100, 100});
    // Subscribed after the counter from MakeButton. Both handlers run for the first click, and
    // hiding the object in the middle of the event must not disturb it.
    close.button->onClick.Subscribe([&] { close.object->SetActive(false); });
    events.Click(POINT);
    EXPECT_EQ(close.clicks, 1);
    events.Click(POINT);
    EXPECT_EQ(close.clicks, 1);
    EXPECT_FALSE(events.IsPointerOverUI(POINT));
}

TEST_F(Events, PressesUseScreenPixelsOnAScaledCanvas) {
    world.screen().SetResolution(540, 960);
    Pressable& button = MakeButton("Button", {100, 100, 100, 100});  // pixels 50..100
    events.Click({75, 75});
    EXPECT_EQ(button.clicks, 1);
    // Inside the button if canvas units were mistaken for pixels, since it spans 100 to 200 units;
    // on this half-size screen it is a miss.
    events.Click({150, 150});
    EXPECT_EQ(button.clicks, 1);
}

// The value comes from the horizontal position along the track, which starts at 100 and is 800
// wide: (300 - 100) / 800 is a quarter, or 25 out of 100.
TEST_F(Events, APressOnASliderSetsItsValueFromThePosition) {
    RectTransform& rt = Widget("Volume", {100, 500, 800, 40});
    rt.gameObject().AddComponent<Image>();
    Slider& slider = rt.gameObject().AddComponent<Slider>();
    slider.SetMaxValue(100);
    slider.SetWholeNumbers(true);
    std::vector<float> changes;
    slider.onValueChanged.Subscribe([&](float v) { changes.push_back(v); });

    events.PointerDown({300, 520});
    EXPECT_EQ(slider.value(), 25);
    // Far above the track as well as past its end. The slider holds the drag once pressed, so only
    // x counts, and it is limited to the range.
    events.PointerMove({1000, 900});
    EXPECT_EQ(slider.value(), 100) << "a drag past the end holds the end";
    events.PointerMove({0, 520});
    EXPECT_EQ(slider.value(), 0);
    events.PointerUp({0, 520});
    events.PointerMove({500, 520});
    EXPECT_EQ(slider.value(), 0) << "moving without a press changes nothing";
    // One entry for each change of value; the release and the move after it add none.
    EXPECT_EQ(changes, (std::vector<float>{25, 100, 0}));

    slider.SetInteractable(false);
    // Half-way along the track this press would give 50, but a slider that is not interactable
    // ignores it.
    events.PointerDown({500, 520});
    EXPECT_EQ(slider.value(), 0);
}

}  // namespace
