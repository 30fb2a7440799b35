/*
 * Checks what the end screen shows, which touches it takes, and how its elements move over time.
 * Each test calls the view, lets a number of quarter-second frames pass, and compares the panels
 * with values worked out from the easing functions. Taps go through the event system, so a press
 * also proves which element is on top and willing to take it. The counters for ad, skip and menu
 * clicks tell where a press ended up.
 */
#include <gtest/gtest.h>

#include "engine/tween/Easing.h"
#include "tests/tarvix/Game/View/EndGameScreenScene.h"

namespace Tarvix::Game::View::Test {
namespace {

using engine::tween::Ease;
using engine::tween::Easing;

class EndGameViewTest : public EndGameScreenScene {
protected:
    int adClicks = 0;
    void SetUp() override {
        // Subscribed once on the view, not on a button, so presses of either panel's ad button
        // land in the same counter.
        view.OnAdButtonClicked.Subscribe([this] { ++adClicks; });
    }
};

TEST_F(EndGameViewTest, TheWinRewardGoesIntoBothPanelsButOnlyTheWinPanelShows) {
    view.EnableAdButton();
    view.ShowWinAnimation(42);
    EXPECT_EQ(RewardTextOf(win), "42");
    EXPECT_EQ(RewardTextOf(lose), "42");
    // The fade-in takes one second, so alpha and input are checked when it has just finished.
    Seconds(1.0f);
    EXPECT_EQ(win.canvasGroup->alpha(), 1.0f);
    EXPECT_TRUE(win.canvasGroup->interactable());
    EXPECT_TRUE(win.canvasGroup->blocksRaycasts());
    EXPECT_EQ(lose.canvasGroup->alpha(), 0.0f);
    EXPECT_FALSE(lose.canvasGroup->interactable());
    EXPECT_FALSE(lose.canvasGroup->blocksRaycasts());

    // The lose panel lies on top but lets every touch through to the win panel.
    int winSkips = 0, loseSkips = 0;
    view.WinSkipButton()->onClick.Subscribe([&] { ++winSkips; });
    view.LoseSkipButton()->onClick.Subscribe([&] { ++loseSkips; });
    Tap(*win.skipButton);
    EXPECT_EQ(winSkips, 1);
    EXPECT_EQ(loseSkips, 0);
    Tap(*win.adButton);
    EXPECT_EQ(adClicks, 1) << "the win panel's ad button reports as the lose panel's does";
    EXPECT_EQ(menuClicks, 0) << "the shown panel keeps touches off the menu";
}

TEST_F(EndGameViewTest, RewardTextsArePlainDigits) {
    // Covers zero and the largest 32-bit value, and rules out digit grouping: 1500 must not read
    // as "1,500".
    for (int reward : {0, 7, 1500, 2147483647}) {
        view.SetRewardText(reward);
        EXPECT_EQ(RewardTextOf(win), std::to_string(reward));
        EXPECT_EQ(RewardTextOf(lose), std::to_string(reward));
    }
}

TEST_F(EndGameViewTest, AfterTheAdRewardBothPanelsReadClaimedAndBothAdButtonsRefuseClicks) {
    view.EnableAdButton();
    view.ShowLoseAnimation(15);
    Seconds(1.0f);
    EXPECT_EQ(SkipLabelOf(win), "SKIP THIS");
    EXPECT_EQ(SkipLabelOf(lose), "SKIP THIS");
    Tap(*lose.adButton);
    EXPECT_EQ(adClicks, 1);

    view.SetRewardText(75);
    view.SetClaimedText();
    view.DisableAdButton();
    for (EndGameAnimation* panel : {&win, &lose}) {
        SCOPED_TRACE(panel->gameObject().name());
        EXPECT_EQ(SkipLabelOf(*panel), "CLAIM REWARD");
        EXPECT_EQ(RewardTextOf(*panel), "75");
        EXPECT_FLOAT_EQ(AdButtonAlphaOf(*panel), 0.6f);
        EXPECT_FALSE(panel->AdButton()->interactable());
    }
    Tap(*lose.adButton);
    // The win panel is hidden here, so a tap could not reach its button. Calling the handler
    // directly shows that the disabled button itself refuses the click, not just the panel around
    // it.
    win.AdButton()->OnPointerClick({0, 0});
    EXPECT_EQ(adClicks, 1);

    view.EnableAdButton();
    EXPECT_EQ(AdButtonAlphaOf(win), 1.0f);
    EXPECT_EQ(AdButtonAlphaOf(lose), 1.0f);
    Tap(*lose.adButton);
    EXPECT_EQ(adClicks, 2);

    // The next showing starts from the default label again.
    view.ShowWinAnimation(3);
    EXPECT_EQ(SkipLabelOf(win), "SKIP THIS");
}

TEST_F(EndGameViewTest, RewindingTakesInputThroughTheWholeFadeAndLetsGoOnlyAfterIt) {
    view.ShowWinAnimation(10);
    Seconds(1.25f);
    int skips = 0;
    view.WinSkipButton()->onClick.Subscribe([&] { ++skips; });
    view.RewindAnimations();
    Seconds(0.5f);
    // Rewinding is a one-second fade from 1 to 0, so the alpha half way is one minus the eased
    // progress at 0.5.
    EXPECT_NEAR(win.canvasGroup->alpha(), 1.0f - Easing::Evaluate(engine::tween::DEFAULT_EASE, 0.5f), 1e-5f);
    Tap(*win.skipButton);
    EXPECT_EQ(skips, 1) << "still clickable half way through the fade";
    Seconds(0.25f);
    Tap(*win.skipButton);
    EXPECT_EQ(skips, 2) << "and a quarter second before its end";
    EXPECT_TRUE(win.canvasGroup->blocksRaycasts());
    Seconds(0.25f);
    EXPECT_EQ(win.canvasGroup->alpha(), 0.0f);
    EXPECT_FALSE(win.canvasGroup->interactable());
    EXPECT_FALSE(win.canvasGroup->blocksRaycasts());
    // The same spot on screen is pressed as before. With the panel no longer blocking, the skip
    // count stays at 2 and the full-screen menu button gets the press.
    Tap(*win.skipButton);
    EXPECT_EQ(skips, 2);
    EXPECT_EQ(menuClicks, 1) << "the press goes through to the menu below";
}

TEST_F(EndGameViewTest, AShowingDuringTheFadeOutStaysShownAndClickable) {
    view.ShowWinAnimation(10);
    Seconds(1.0f);
    view.RewindAnimations();
    Seconds(0.5f);
    // The interrupted fade had half a second left. If it were still running, its end would fall
    // inside the following 1.5 s and turn input off again, which the last two checks would catch.
    view.ShowWinAnimation(20);
    Seconds(1.5f);
    EXPECT_EQ(win.canvasGroup->alpha(), 1.0f);
    EXPECT_TRUE(win.canvasGroup->interactable());
    EXPECT_TRUE(win.canvasGroup->blocksRaycasts());
}

TEST_F(EndGameViewTest, ShowingAnimatesEveryElementForOneSecond) {
    // The animation ends at the pivot the title had before, so the test fixes that value first. It
    // starts from a pivot of 10 on y, which pushes the title far out of its place.
    win.title->SetPivot({0.5f, 0.5f});
    view.ShowWinAnimation(1);
    EXPECT_EQ(win.title->pivot(), Vector2(0.5f, 10.0f));
    EXPECT_EQ(win.godRays->localScale().x, 0.0f);
    EXPECT_EQ(win.adButton->anchoredPosition(), Vector2(0.0f, -1900.0f)) << "1500 below its resting place";
    EXPECT_EQ(win.skipButton->anchoredPosition(), Vector2(0.0f, -2150.0f));
    EXPECT_EQ(win.canvasGroup->alpha(), 0.0f);

    Seconds(0.5f);
    // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75. The title's pivot is then at 10 - 9.5 * 0.75 =
    // 2.875 and the ad button at -1900 + 1125 = -775. The panel's alpha follows the default easing
    // instead.
    const float eased = Easing::Evaluate(Ease::OutQuad, 0.5f);
    EXPECT_FLOAT_EQ(win.title->pivot().y, 10.0f + (0.5f - 10.0f) * eased);
    EXPECT_FLOAT_EQ(win.rewardTitle->localScale().x, eased);
    EXPECT_FLOAT_EQ(win.reward->localScale().y, eased);
    EXPECT_FLOAT_EQ(win.adButton->anchoredPosition().y, -1900.0f + 1500.0f * eased);
    EXPECT_FLOAT_EQ(win.canvasGroup->alpha(), Easing::Evaluate(engine::tween::DEFAULT_EASE, 0.5f));

    Seconds(0.5f);
    EXPECT_EQ(win.title->pivot(), Vector2(0.5f, 0.5f));
    EXPECT_EQ(win.godRays->localScale().x, 1.0f);
    EXPECT_EQ(win.reward->localScale().x, 1.0f);
    EXPECT_EQ(win.adButton->anchoredPosition(), AD_BUTTON_REST);
    EXPECT_EQ(win.skipButton->anchoredPosition(), SKIP_BUTTON_REST);
    EXPECT_EQ(lose.adButton->anchoredPosition(), AD_BUTTON_REST) << "the hidden panel is not touched";
}

TEST_F(EndGameViewTest, GodRaysTurnLinearlyOnceEveryFiveSecondsForEver) {
    view.ShowWinAnimation(1);
    // One turn in five seconds is 72 degrees a second: 180 after 2.5 s and 270 after 3.75 s. At
    // 5.25 s it is 378, which reads as 18.
    Seconds(2.5f);
    EXPECT_NEAR(win.godRays->transform().eulerAngles().z, 180.0f, 1e-3f);
    Seconds(1.25f);
    EXPECT_NEAR(win.godRays->transform().eulerAngles().z, 270.0f, 1e-3f);
    Seconds(1.5f);  // 5.25 s: the second turn has begun from the start angle
    EXPECT_NEAR(win.godRays->transform().eulerAngles().z, 18.0f, 1e-3f);
    Seconds(60.0f);
    EXPECT_NEAR(win.godRays->transform().eulerAngles().z, 18.0f, 1e-3f) << "twelve more turns";
}

TEST_F(EndGameViewTest, EveryShowingKeepsOneRotationOfTheGodRays) {
    for (int i = 0; i < 3; ++i) {
        view.ShowWinAnimation(i);
        // Both waits outlast the one-second animations, so each round finishes its showing and its
        // fade-out before the next begins.
        Seconds(1.5f);
        view.RewindAnimations();
        Seconds(1.25f);
    }
    // The pop-up scale has finished; what still targets the rays is their rotation alone.
    EXPECT_EQ(tweens.Kill(win.godRays->transform()), 1);
}

}  // namespace
}  // namespace Tarvix::Game::View::Test
