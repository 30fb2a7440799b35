/*
 * Drives a window of three tabs through button clicks and direct SwitchToTab calls, then reads
 * back which pages are active. Shown() also checks each button's sprite against its page, so every
 * comparison covers both halves of a tab. Clicks take effect only once a frame has let the
 * controller start, while SwitchToTab works without one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "kestrune/UI/TabbedWindow/TabController.h"
#include "kestrune/UI/TabbedWindow/TabView.h"
#include "tests/kestrune/UI/UiSceneSupport.h"

namespace Kestrune::UI::Test {
namespace {

using TabbedWindow::TabController;
using TabbedWindow::TabView;

// Both sprites have the same size, so only the name tells them apart.
const engine::ui::Sprite ACTIVE{"Tab Active", 64, 64};
const engine::ui::Sprite INACTIVE{"Tab Inactive", 64, 64};

// A window of three tabs whose first page shows, as the scene leaves it.
class TabControllerTest : public UiScene {
protected:
    // The declaration order matters: MakeController() runs as the initializer of the last member
    // and uses the window and the list of views.
    engine::core::GameObject& window = UiObject("Window");
    std::vector<TabView*> views;
    TabController& controller = MakeController();

    TabController& MakeController() {
        for (int i = 0; i < 3; ++i) {
            engine::core::GameObject& tabObject = UiObject("Tab " + std::to_string(i), &window);
            auto& image = tabObject.AddComponent<engine::ui::Image>();
            tabObject.AddComponent<engine::ui::Button>();
            engine::core::GameObject& page = UiObject("Page " + std::to_string(i), &window);
            auto& view = tabObject.AddComponent<TabView>();
            view.activeTabSprite = ACTIVE;
            view.inactiveTabSprite = INACTIVE;
            view.tabButton = engine::core::Ref(&image);
            view.tabContent = engine::core::Ref(&page);
            // Puts the first tab in its shown state before any controller exists, so the tests can
            // tell whether starting changes it.
            view.SetActive(i == 0);
            views.push_back(&view);
        }
        auto& c = window.AddComponent<TabController>();
        for (TabView* v : views) c.tabs.push_back(engine::core::Ref(v));
        return c;
    }

    // Which tabs show their page, and whether each button's picture agrees.
    std::vector<bool> Shown() const {
        std::vector<bool> shown;
        for (TabView* v : views) {
            bool active = v->tabContent->activeSelf();
            EXPECT_EQ(v->tabButton->sprite(), active ? ACTIVE : INACTIVE) << v->gameObject().name();
            shown.push_back(active);
        }
        return shown;
    }
    // Invokes the button's event directly, so no pointer input or hit test is involved.
    void ClickTab(int index) { views[static_cast<std::size_t>(index)]->tabButton->GetComponent<engine::ui::Button>()->onClick.Invoke(); }
};

TEST_F(TabControllerTest, StartSelectsNothingAndAClickShowsThatTabOnly) {
    loop.Step();
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false})) << "the scene's initial state is kept";
    ClickTab(2);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));
    ClickTab(1);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));
}

TEST_F(TabControllerTest, AnIndexOutsideTheListHidesEveryTab) {
    // With three tabs the valid indices are 0 to 2, so 3 is the first one past the end.
    for (int index : {3, -1, 100}) {
        SCOPED_TRACE(index);
        // Shows a page first; otherwise a call that did nothing could pass from the second index
        // on.
        controller.SwitchToTab(1);
        controller.SwitchToTab(index);
        EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false}));
    }
}

TEST_F(TabControllerTest, ClicksDoNothingBeforeTheControllerStarts) {
    ClickTab(2);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
}

}  // namespace
}  // namespace Kestrune::UI::Test
