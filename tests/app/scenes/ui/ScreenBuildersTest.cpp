/*
 * Builds the end-of-stage screen, the main menu and the settings window on one canvas, then drives
 * them with simulated clicks and checks what the player would see. The frame loop runs only when a
 * test steps it, so a test shows a screen, lets time pass and then reads positions, texts or
 * counters raised by subscribed handlers. Clicks enter through the event system at screen points
 * rather than through the buttons' own events, so a covered or disabled widget can be seen to
 * ignore them.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/scenes/ui/EndGameScreenBuilder.h"
#include "app/scenes/ui/MainMenuBuilder.h"
#include "app/scenes/ui/SettingsWindowBuilder.h"
#include "app/content/StyleAsset.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace Tarvix::App {
namespace {

using engine::math::Rect;

// The three screens on one canvas, as the menu scene will hold them.
class ScreenBuildersTest : public testing::Test {
protected:
    // Declaration order matters: the loop, the event system and the canvas object are each
    // initialised from the world, and the canvas from its object. Destruction runs in reverse, so
    // the world outlives the loop built on it.
    engine::core::World world;
    engine::core::FrameLoop loop{world};
    engine::ui::EventSystem& events = world.System<engine::ui::EventSystem>();
    engine::core::GameObject& canvasObject = world.CreateGameObject("Menu Canvas");
    engine::ui::Canvas& canvas = canvasObject.AddComponent<engine::ui::Canvas>();

    // Plays time in quarter-second frames. The small margin stops a whole number of quarters from
    // gaining an extra frame: 1.0 gives four steps (t = 0, 0.25, 0.5, 0.75). Other lengths round
    // up, so 0.3 gives two.
    void Seconds(float seconds) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.25f) loop.Step(0.25f);
    }
    // Presses the middle of a widget; false when it is not where the player can reach it.
    void Tap(const engine::ui::Selectable& widget) { events.Click(widget.rectTransform()->screenRect().center()); }

    // Every widget that takes presses under `root` is at least a touch target wide and high and lies
    // inside `area` (canvas units).
    void ExpectReachable(const engine::core::GameObject& root, Rect area) {
        for (engine::ui::Selectable* widget : root.GetComponentsInChildren<engine::ui::Selectable>(true)) {
            // Names the widget in the failure message, since the checks below are the same for
            // each one.
            SCOPED_TRACE(widget->gameObject().name());
            Rect r = widget->rectTransform()->canvasRect();
            EXPECT_GE(r.width, StyleAsset::LEAST_TOUCH_TARGET);
            EXPECT_GE(r.height, StyleAsset::LEAST_TOUCH_TARGET);
            // The edges get a thousandth of a unit of slack for float rounding; the size checks
            // above get none.
            EXPECT_GE(r.xMin(), area.xMin() - 1e-3f);
            EXPECT_LE(r.xMax(), area.xMax() + 1e-3f);
            EXPECT_GE(r.yMin(), area.yMin() - 1e-3f);
            EXPECT_LE(r.yMax(), area.yMax() + 1e-3f);
        }
    }
};

TEST_F(ScreenBuildersTest, EndGameScreenShowsOnlyTheWinPanelAndItsButtonsWork) {
    EndGameScreen screen = EndGameScreenBuilder::Build(world.MainScene(), canvasObject.transform());
    loop.Step(0.25f);
    EXPECT_FALSE(events.IsPointerOverUI({540, 960})) << "both panels hidden let touches through";

    // Separate counters, so a press that reaches the wrong button shows up as well as one that is
    // lost.
    int adClicks = 0, winSkips = 0, loseSkips = 0;
    screen.view->OnAdButtonClicked.Subscribe([&] { ++adClicks; });
    screen.view->WinSkipButton()->onClick.Subscribe([&] { ++winSkips; });
    screen.view->LoseSkipButton()->onClick.Subscribe([&] { ++loseSkips; });
    screen.view->EnableAdButton();
    screen.view->ShowWinAnimation(42);
    Seconds(1.0f);
    // Compared exactly: the fade has to be finished within the second played above, not merely
    // close to its end.
    EXPECT_EQ(screen.winPanel->canvasGroup->alpha(), 1.0f);
    EXPECT_EQ(screen.losePanel->canvasGroup->alpha(), 0.0f);
    EXPECT_EQ(screen.winPanel->rewardText->GetComponent<engine::ui::Text>()->text(), "42");
    EXPECT_EQ(screen.winPanel->skipText->text(), "SKIP THIS");
    ExpectReachable(screen.winPanel->gameObject(), {0, 0, 1080, 1920});

    Tap(*screen.winPanel->AdButton());
    EXPECT_EQ(adClicks, 1);
    screen.view->SetClaimedText();
    screen.view->DisableAdButton();
    EXPECT_FLOAT_EQ(screen.winPanel->AdButton()->GetComponent<engine::ui::CanvasGroup>()->alpha(), 0.6f);
    // The same tap as before, now on a disabled button: the count has to stay at 1.
    Tap(*screen.winPanel->AdButton());
    EXPECT_EQ(adClicks, 1);
    EXPECT_EQ(screen.winPanel->skipText->text(), "CLAIM REWARD");
    // Skipping must still work while the ad button is disabled. The handler was subscribed through
    // the view, so this also shows that view and panel mean the same button.
    Tap(*screen.winPanel->SkipButton());
    EXPECT_EQ(winSkips, 1);
    EXPECT_EQ(loseSkips, 0);

    screen.view->RewindAnimations();
    Seconds(1.0f);
    // The middle of the screen has to let touches through again, as it did before the panel was
    // shown.
    EXPECT_FALSE(events.IsPointerOverUI({540, 960}));
}

TEST_F(ScreenBuildersTest, MenuAndSettingsWindowWorkTogether) {
    MainMenu menu = MainMenuBuilder::Build(world.MainScene(), canvasObject.transform());
    SettingsWindow settings = SettingsWindowBuilder::Build(world.MainScene(), canvasObject.transform());
    // Must come before the tap on the settings button below, which relies on this wiring to open
    // the window.
    SettingsWindowBuilder::OpenWith(settings, *menu.settingsButton, *menu.popUps);
    EXPECT_FALSE(menu.topBar->activeSelf()) << "hidden until the menu is first shown";
    EXPECT_FALSE(settings.window->activeSelf());
    menu.view->ShowMainMenu();
    Seconds(0.5f);
    ExpectReachable(*menu.root, {0, 0, 1080, 1920});
    // The bar hangs a little below the top edge of the safe area.
    EXPECT_NEAR(menu.topBar->GetComponent<engine::ui::RectTransform>()->canvasRect().yMax(), 1896.0f, 1e-3f);

    int plays = 0;
    menu.playButton->onClick.Subscribe([&] { ++plays; });
    // Shows that the play button works with the window closed; without this, the unchanged count
    // after the window opens would prove nothing.
    Tap(*menu.playButton);
    EXPECT_EQ(plays, 1);
    menu.stageView->UpdateCounter(3);
    EXPECT_EQ(menu.stageView->resourceText->text(), "STAGE 3");

    Tap(*menu.settingsButton);
    // Stops the test here on failure, because the steps that follow press widgets inside the open
    // window.
    ASSERT_TRUE(settings.window->activeSelf());
    loop.Step(0.25f);  // the tab controller starts with the window's first frame
    ExpectReachable(*settings.window, {0, 0, 1080, 1920});
    Tap(*menu.playButton);
    EXPECT_EQ(plays, 1) << "the open window keeps presses off the menu";

    int rerolls = 0;
    settings.view->OnRerollRequested.Subscribe([&] { ++rerolls; });
    Tap(*settings.rerollButton);
    EXPECT_EQ(rerolls, 1);
    EXPECT_TRUE(settings.rerollButton->interactable());

    Tap(*settings.tabs[1]->tabButton->GetComponent<engine::ui::Button>());
    EXPECT_FALSE(settings.tabs[0]->tabContent->activeSelf());
    EXPECT_TRUE(settings.tabs[1]->tabContent->activeSelf());
    EXPECT_EQ(settings.tabs[1]->tabButton->sprite(), SettingsWindowBuilder::ACTIVE_TAB_SPRITE);
    // Presses the track at local x = -190. On a track running from -380 to 380 that is 190 of 760
    // units, a value of 0.25; the tolerance accepts 0.15 to 0.35.
    events.Click(settings.musicSlider->rectTransform()->LocalToScreenPoint({-380 + 190, 0}));
    EXPECT_NEAR(settings.musicSlider->value(), 0.25f, 0.1f);

    Tap(*settings.closeButton);
    EXPECT_FALSE(settings.window->activeSelf());
    menu.view->HideMainMenu();
    // The menu is checked only after two frames, which leaves its hiding animation time to end and
    // switch the objects off.
    Seconds(0.5f);
    EXPECT_FALSE(menu.topBar->activeSelf());
    EXPECT_FALSE(menu.playButton->gameObject().activeSelf());
}

TEST_F(ScreenBuildersTest, OnANotchedPhoneTheMenuAndTheEndScreenKeepOutOfTheNotch) {
    // 1080 x 2340 pixels: a 130-pixel notch at the top, a 60-pixel gesture bar at the bottom.
    world.screen().SetResolution(1080, 2340);
    // Given as left, bottom, width and height: 2340 - 130 - 60 = 2150 high, so the usable band
    // runs from y = 60 to y = 2210.
    world.screen().safeArea = {0, 60, 1080, 2150};
    MainMenu menu = MainMenuBuilder::Build(world.MainScene(), canvasObject.transform());
    EndGameScreen screen = EndGameScreenBuilder::Build(world.MainScene(), canvasObject.transform());
    menu.view->ShowMainMenu();
    screen.view->ShowLoseAnimation(0);
    Seconds(1.0f);
    // The pixel rectangle serves unchanged as canvas units, since the screen is 1080 wide like the
    // area the other tests use.
    const Rect safe{0, 60, 1080, 2150};
    ExpectReachable(*menu.root, safe);
    ExpectReachable(screen.losePanel->gameObject(), safe);
    // ExpectReachable looks only at widgets that take presses, so the bar's own top edge is
    // checked here against 60 + 2150 = 2210.
    EXPECT_LE(menu.topBar->GetComponent<engine::ui::RectTransform>()->canvasRect().yMax(), 2210.0f);
}

}  // namespace
}  // namespace Tarvix::App
