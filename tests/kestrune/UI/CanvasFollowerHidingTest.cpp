/*
 * Checks that a follower hides its bar while the target it follows is inactive, and shows it at
 * the target's screen point once the target is active. The result is read from the colour the bar
 * would be drawn with, because the follower object itself is not what the tests look at.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "kestrune/UI/FloatingText/CanvasFollower.h"
#include "tests/kestrune/UI/UiSceneSupport.h"

namespace Kestrune::UI::Test {
namespace {

// A bar following a body part that waits off the road (inactive) until the serpent's front reaches it, as a
// shield bar taken for a segment whose first body part has not entered yet.
class CanvasFollowerHidingTest : public UiScene {
protected:
    engine::core::GameObject& target = world.CreateGameObject("Body Part");
    engine::core::GameObject& follower = UiObject("Shield Follower");
    engine::core::GameObject& bar = UiObject("Bar", &follower);
    engine::ui::Image& image = bar.AddComponent<engine::ui::Image>();
    FloatingText::CanvasFollower& canvasFollower = follower.AddComponent<FloatingText::CanvasFollower>();

    // The image sits on a child of the follower, so this alpha shows whether hiding the follower
    // reaches what hangs below it.
    float Drawn() const { return image.DrawColor().a; }
    engine::math::Vector2 At() const { return follower.GetComponent<engine::ui::RectTransform>()->screenPosition(); }
};

TEST_F(CanvasFollowerHidingTest, HiddenWhileItsTargetIsInactiveAndShownWhereItIsOnceActive) {
    target.transform().SetPosition({2.0f, 0.5f, 3.0f});
    target.SetActive(false);
    canvasFollower.SetTarget(&target.transform());
    loop.RunFrames(3);
    EXPECT_EQ(Drawn(), 0.0f) << "nothing stands mid-field for a body part not yet on the road";
    // Moved while hidden, so the bar must stand at the new place in the very frame it reappears,
    // not at the old one.
    target.transform().SetPosition({-1.0f, 0.5f, -2.0f});
    target.SetActive(true);
    loop.Step();
    EXPECT_EQ(Drawn(), 1.0f);
    EXPECT_NEAR(At().x, ScreenPointOf(target.transform().position()).x, 1e-2f);
    EXPECT_NEAR(At().y, ScreenPointOf(target.transform().position()).y, 1e-2f);
    target.SetActive(false);
    loop.Step();
    EXPECT_EQ(Drawn(), 0.0f);
}

TEST_F(CanvasFollowerHidingTest, AFollowerLetGoOfItsTargetIsShownAgainForItsNextUse) {
    target.SetActive(false);
    canvasFollower.SetTarget(&target.transform());
    loop.Step();
    ASSERT_EQ(Drawn(), 0.0f);
    // Letting go must undo the hiding, or a follower kept for reuse would stay invisible. The
    // count below makes sure that hiding and showing do not add further groups.
    canvasFollower.SetTarget(nullptr);
    loop.Step();
    EXPECT_EQ(Drawn(), 1.0f);
    EXPECT_EQ(follower.GetComponents<engine::ui::CanvasGroup>().size(), 1u) << "one group, made once";
}

}  // namespace
}  // namespace Kestrune::UI::Test
