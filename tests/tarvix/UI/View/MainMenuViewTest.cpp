/*
 * Tests the show and hide animation of the main menu against a small canvas built in code. The
 * view creates its sequence in its first frame, so the tests fall into two groups: those that step
 * once before calling the view, and those that call it earlier and expect the request to wait.
 * Time advances in steps of a quarter second, half the length of the sequence, which gives one
 * check in the middle and one at the end.
 */
#include <gtest/gtest.h>

#include "engine/core/FrameLoop.h"
#include "engine/core/World.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tarvix/UI/View/MainMenuView.h"

namespace Tarvix::UI::View::Test {
namespace {

using engine::tween::Ease;
using engine::tween::Easing;

// A menu whose top bar rests 150 units below the top of the canvas; the view is added but has not
// started (its first frame has not run).
class MainMenuViewTest : public testing::Test {
protected:
    // The bar starts 400 above this height, at 250, and a show has to end here again however often
    // it is played.
    static constexpr float REST_Y = -150.0f;

    engine::core::World world;
    engine::core::FrameLoop loop{world};
    engine::core::GameObject& canvasObject = world.CreateGameObject("Menu Canvas");
    engine::ui::Canvas& canvas = canvasObject.AddComponent<engine::ui::Canvas>();
    engine::core::GameObject& topBar = MakeTopBar();
    engine::ui::Button& play = MakeButton("Play");
    engine::ui::Button& upgrade = MakeButton("Upgrade");
    // Has to stay below the bar and the two buttons, since MakeView takes references to them.
    MainMenuView& view = MakeView();

    engine::core::GameObject& UiObject(const std::string& name) {
        engine::core::GameObject& o = world.CreateGameObject(name);
        o.AddComponent<engine::ui::RectTransform>();
        o.transform().SetParent(&canvasObject.transform(), false);
        return o;
    }
    engine::core::GameObject& MakeTopBar() {
        engine::core::GameObject& bar = UiObject("Top Bar");
        auto& rect = *bar.GetComponent<engine::ui::RectTransform>();
        rect.SetAnchors({0, 1}, {1, 1});
        rect.SetPivot({0.5f, 1});
        rect.SetSizeDelta({0, 260});
        // The anchors and the pivot are at the top edge, so this height is measured down from the
        // top of the canvas.
        rect.SetAnchoredPosition({0, REST_Y});
        return bar;
    }
    engine::ui::Button& MakeButton(const std::string& name) {
        engine::core::GameObject& o = UiObject(name);
        o.GetComponent<engine::ui::RectTransform>()->SetSizeDelta({400, 160});
        o.AddComponent<engine::ui::Image>();
        return o.AddComponent<engine::ui::Button>();
    }
    MainMenuView& MakeView() {
        // The fields are filled in right after the component is added. That is early enough,
        // because the view reads them when it starts in its first frame.
        auto& v = canvasObject.AddComponent<MainMenuView>();
        v.topBar = engine::core::Ref(&topBar);
        v.playButton = engine::core::Ref(&play);
        v.upgradeButton = engine::core::Ref(&upgrade);
        return v;
    }

    float BarY() const { return topBar.GetComponent<engine::ui::RectTransform>()->anchoredPosition().y; }
    // 0.25 is exact in binary, so two steps add up to precisely half a second and the end values
    // can be compared for equality.
    void Quarters(int n) {
        for (int i = 0; i < n; ++i) loop.Step(0.25f);
    }
    bool MenuShown() const {
        return topBar.activeSelf() && play.gameObject().activeSelf() && upgrade.gameObject().activeSelf();
    }
    // Not the opposite of MenuShown: with some of the three objects on and others off, both answer
    // false, so a half-hidden menu fails either check.
    bool MenuHidden() const {
        return !topBar.activeSelf() && !play.gameObject().activeSelf() && !upgrade.gameObject().activeSelf();
    }
};

TEST_F(MainMenuViewTest, ShowDropsTheBarFrom400AboveAndGrowsTheButtonsOverHalfASecond) {
    loop.Step(0.25f);  // the view starts and builds its sequence
    view.ShowMainMenu();
    EXPECT_TRUE(MenuShown());
    Quarters(1);
    const float backHalfWay = Easing::Evaluate(Ease::OutBack, 0.5f);
    // The bar is at 250 - 400 * e for an eased progress e: 250 at the start and -150 at the end.
    // The buttons use e itself as their scale.
    EXPECT_FLOAT_EQ(BarY(), REST_Y + 400.0f - 400.0f * backHalfWay);
    EXPECT_FLOAT_EQ(play.transform().localScale().x, backHalfWay);
    EXPECT_FLOAT_EQ(upgrade.transform().localScale().y, backHalfWay);
    Quarters(1);
    EXPECT_EQ(BarY(), REST_Y);
    EXPECT_EQ(play.transform().localScale().x, 1.0f);
    EXPECT_EQ(upgrade.transform().localScale().x, 1.0f);
    EXPECT_TRUE(play.interactable());
}

TEST_F(MainMenuViewTest, HideRefusesPlayAtOnceAndHidesOnceTheSequenceHasRewound) {
    loop.Step(0.25f);
    view.ShowMainMenu();
    Quarters(2);
    // Play is refused before the animation begins, so a click on a button that is still shrinking
    // does nothing. The objects stay active until the sequence is back at its start, with the bar
    // at 250 and the buttons at scale 0.
    view.HideMainMenu();
    EXPECT_FALSE(play.interactable()) << "at once";
    Quarters(1);
    EXPECT_TRUE(MenuShown()) << "still on its way out";
    Quarters(1);
    EXPECT_EQ(BarY(), REST_Y + 400.0f);
    EXPECT_EQ(play.transform().localScale().x, 0.0f);
    EXPECT_TRUE(MenuHidden());

    // A second show must reuse the recorded resting height; taking the bar's current 250 as the
    // new rest would move it up with each round.
    view.ShowMainMenu();
    EXPECT_TRUE(play.interactable());
    EXPECT_TRUE(MenuShown());
    Quarters(2);
    EXPECT_EQ(BarY(), REST_Y) << "replayed to the same resting height";
}

TEST_F(MainMenuViewTest, ShowBeforeTheViewHasStartedWaitsForTheSequenceThenPlaysIt) {
    // Switched off by hand, so that the menu can become visible later through the waiting show
    // alone.
    topBar.SetActive(false);
    play.gameObject().SetActive(false);
    upgrade.gameObject().SetActive(false);
    view.ShowMainMenu();
    EXPECT_FALSE(view.mainMenuSequence.IsActive());
    EXPECT_TRUE(MenuHidden()) << "nothing to play yet";
    EXPECT_TRUE(play.interactable());
    // This step both starts the view and advances the sequence by a quarter second, so the bar is
    // already half way through instead of at its starting height.
    loop.Step(0.25f);
    EXPECT_TRUE(view.mainMenuSequence.IsActive());
    EXPECT_TRUE(MenuShown());
    EXPECT_FLOAT_EQ(BarY(), REST_Y + 400.0f - 400.0f * Easing::Evaluate(Ease::OutBack, 0.5f))
        << "played from the frame the view started in";
    Quarters(1);
    EXPECT_EQ(BarY(), REST_Y);
}

TEST_F(MainMenuViewTest, AHideBeforeTheViewHasStartedCancelsTheWaitingShow) {
    view.ShowMainMenu();
    // There is no sequence to rewind yet, so the menu is hidden within the call.
    view.HideMainMenu();
    EXPECT_TRUE(MenuHidden());
    // One second is twice the length of the sequence, enough for a show that was still waiting to
    // reveal itself.
    Quarters(4);
    EXPECT_TRUE(MenuHidden());
    EXPECT_FALSE(play.interactable());
}

TEST_F(MainMenuViewTest, SetPlayButtonActiveSwitchesOnlyThePlayButton) {
    view.SetPlayButtonActive(false);
    EXPECT_FALSE(view.PlayButton()->interactable());
    EXPECT_TRUE(upgrade.interactable());
    view.SetPlayButtonActive(true);
    EXPECT_TRUE(view.PlayButton()->interactable());
}

}  // namespace
}  // namespace Tarvix::UI::View::Test
