/*
 * Drives a settings window's reroll button with simulated clicks and checks when it accepts them.
 * The fixture builds a canvas, window, button and view in a fresh world for each test. A press
 * goes through the event system to the button, and the view raises OnRerollRequested, whose
 * subscriber stands in for the reroll.
 */
#include <gtest/gtest.h>

#include "engine/core/FrameLoop.h"
#include "engine/core/LogCapture.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tarvix/UI/View/SettingsWindowView.h"

namespace Tarvix::UI::View::Test {
namespace {

class SettingsWindowViewTest : public testing::Test {
protected:
    // Members initialise in declaration order, and each initialiser uses the ones above it, so
    // reordering them would bind references to objects not yet made.
    engine::core::World world;
    engine::core::FrameLoop loop{world};
    engine::core::GameObject& canvasObject = world.CreateGameObject("Menu Canvas");
    engine::ui::Canvas& canvas = canvasObject.AddComponent<engine::ui::Canvas>();
    engine::core::GameObject& window = MakeWindow();
    engine::ui::Button& reroll = MakeRerollButton();
    SettingsWindowView& view = MakeView();

    engine::core::GameObject& MakeWindow() {
        engine::core::GameObject& o = world.CreateGameObject("Settings Window");
        o.AddComponent<engine::ui::RectTransform>();
        o.transform().SetParent(&canvasObject.transform(), false);
        // Kept inactive until MakeView has assigned rerollButton, so the view never becomes active
        // without its button.
        o.SetActive(false);
        return o;
    }
    engine::ui::Button& MakeRerollButton() {
        engine::core::GameObject& o = world.CreateGameObject("Reroll Button");
        o.AddComponent<engine::ui::RectTransform>().SetSizeDelta({600, 160});
        o.transform().SetParent(&window.transform(), false);
        o.AddComponent<engine::ui::Image>();
        return o.AddComponent<engine::ui::Button>();
    }
    SettingsWindowView& MakeView() {
        auto& v = window.AddComponent<SettingsWindowView>();
        v.rerollButton = engine::core::Ref(&reroll);
        window.SetActive(true);
        return v;
    }
    void Press() {
        // Clicks a screen position rather than the button itself, so the button needs a real place
        // and size under the canvas.
        world.System<engine::ui::EventSystem>().Click(reroll.rectTransform()->screenRect().center());
    }
};

TEST_F(SettingsWindowViewTest, TheRerollButtonRefusesClicksOnlyWhileTheRerollRuns) {
    std::vector<bool> clickableDuringReroll;
    view.OnRerollRequested.Subscribe([&] {
        clickableDuringReroll.push_back(reroll.interactable());
        Press();  // a second press while the road is being rebuilt
    });
    Press();
    // An accepted nested press would run the subscriber again and add a second entry.
    EXPECT_EQ(clickableDuringReroll, std::vector<bool>{false}) << "one reroll, the nested press refused";
    EXPECT_TRUE(reroll.interactable());
    Press();
    // One entry per outer press, so the button works again after a finished reroll.
    EXPECT_EQ(clickableDuringReroll.size(), 2u);
}

TEST_F(SettingsWindowViewTest, ARerollWithNothingConnectedIsReportedAndLeavesTheButtonClickable) {
    engine::core::LogCapture log;
    Press();
    EXPECT_TRUE(log.Contains(engine::core::LogLevel::Error,
                             "Settings window Settings Window has nothing connected to reroll the map."));
    EXPECT_TRUE(reroll.interactable());
}

}  // namespace
}  // namespace Tarvix::UI::View::Test
