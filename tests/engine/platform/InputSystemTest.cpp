/*
 * Queues pointer and back-key events, steps the game loop and checks who hears them: the player's
 * touch action, a button of the interface or the back event. Events wait in the InputSystem until
 * the next loop.Step(), so a test queues first and steps afterwards. A press is offered to the
 * interface first, and the touch action gets it, together with its drag, only when no selectable
 * took it. Positions heard by the touch action collect in touches.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/InputSystem.h"
#include "engine/platform/PlayerInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine::platform::test {
namespace {

using engine::math::Vector2;

// The window's input as the world gets it: queued between frames, handed on in the next input phase.
class InputSystemTest : public engine::ui::test::UiFixture {
protected:
    InputSystem& input = world.System<InputSystem>();
    // A live player input is there from the start, so tests of the interface also show what must
    // not reach it.
    PlayerInput& player = world.CreateGameObject("Player").AddComponent<PlayerInput>();
    std::vector<Vector2> touches;
    engine::core::Subscriptions subscriptions;

    void SetUp() override {
        subscriptions.Add(player.touchAction.performed, [this](Vector2 p) { touches.push_back(p); });
    }
};

TEST_F(InputSystemTest, APressAndTheMovesWhilePressedReachTheTouchActionInTheNextFrame) {
    input.QueuePointerMove({1, 1});  // hovering: no touch
    input.QueuePointerDown({10, 20});
    EXPECT_TRUE(touches.empty()) << "nothing before the frame";
    loop.Step();
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0], Vector2(10, 20));
    EXPECT_TRUE(input.pointerPressed());
    input.QueuePointerMove({11, 21});
    input.QueuePointerMove({12, 22});
    input.QueuePointerUp({12, 22});
    // Still in the same frame but after the release, so this move is hovering: it updates
    // pointerPosition to (30, 30) and adds no touch.
    input.QueuePointerMove({30, 30});
    loop.Step();
    ASSERT_EQ(touches.size(), 2u) << "two moves in a row count as their latest; release and hover none";
    EXPECT_EQ(touches[1], Vector2(12, 22));
    EXPECT_FALSE(input.pointerPressed());
    EXPECT_EQ(input.pointerPosition(), Vector2(30, 30));
}

TEST_F(InputSystemTest, TheTouchActionIsSwitchedOffWithTheInputTheActionOrTheComponent) {
    // A whole tap inside one frame; with everything switched on it adds one touch, for the press,
    // and none for the release.
    auto press = [&] {
        input.QueuePointerDown({5, 5});
        input.QueuePointerUp({5, 5});
        loop.Step();
    };
    player.DeactivateInput();
    press();
    EXPECT_TRUE(touches.empty());
    // One switch is turned back on before the next is turned off, so a missing touch is due to
    // that one switch alone.
    player.ActivateInput();
    player.touchAction.Disable();
    press();
    EXPECT_TRUE(touches.empty());
    player.touchAction.Enable();
    player.SetEnabled(false);
    press();
    EXPECT_TRUE(touches.empty());
    player.SetEnabled(true);
    // With the three switches on again the tap arrives, which shows that the silence before was
    // not permanent.
    press();
    EXPECT_EQ(touches.size(), 1u);
    player.gameObject().SetActive(false);
    press();
    EXPECT_EQ(touches.size(), 1u);
}

TEST_F(InputSystemTest, ThePressAndReleaseGoToTheInterfaceAsAClick) {
    auto& image = WidgetWith<engine::ui::Image>("Button", {100, 100, 200, 100});
    auto& button = image.gameObject().AddComponent<engine::ui::Button>();
    int clicks = 0;
    button.onClick.Subscribe([&] { ++clicks; });
    input.QueuePointerDown({150, 150});
    loop.Step();
    // Looked at between the two frames, while the pointer is still down.
    EXPECT_EQ(world.System<engine::ui::EventSystem>().pressed(), &button);
    // The release is at another point of the same button, which still makes a click.
    input.QueuePointerUp({160, 140});
    loop.Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(touches.empty()) << "a press the button took does not aim";
}

TEST_F(InputSystemTest, OnlyAPressNoSelectableTookReachesTheTouchActionWithItsDrag) {
    auto& image = WidgetWith<engine::ui::Image>("Button", {100, 100, 200, 100});
    image.gameObject().AddComponent<engine::ui::Button>();
    WidgetWith<engine::ui::Image>("Panel", {400, 100, 200, 100});
    // Pressed on the button and dragged off it onto the field: the whole press stays the button's.
    input.QueuePointerDown({150, 150});
    input.QueuePointerMove({700, 700});
    input.QueuePointerUp({700, 700});
    loop.Step();
    EXPECT_TRUE(touches.empty());
    // A picture without a selectable on it takes no press away from the field; nor does the field itself.
    input.QueuePointerDown({450, 150});
    input.QueuePointerUp({450, 150});
    input.QueuePointerDown({700, 700});
    input.QueuePointerMove({710, 700});
    input.QueuePointerUp({710, 700});
    loop.Step();
    // The tap on the panel gives one touch; the press on the field and its move give two more. The
    // releases add none.
    ASSERT_EQ(touches.size(), 3u);
    EXPECT_EQ(touches[0], Vector2(450, 150));
    EXPECT_EQ(touches[2], Vector2(710, 700));
}

TEST_F(InputSystemTest, TheBackKeyIsReportedOncePerPress) {
    int backs = 0;
    input.OnBack.Subscribe([&] { ++backs; });
    input.QueueBack();
    // Back presses are not merged as successive moves are: two in one frame give two reports, and
    // the following frame has none left.
    input.QueueBack();
    loop.Step();
    EXPECT_EQ(backs, 2);
    loop.Step();
    EXPECT_EQ(backs, 2);
}

TEST_F(InputSystemTest, AHandlerThatSwitchesAnotherInputOffStopsItHearingTheSameTouch) {
    PlayerInput& second = world.CreateGameObject("Second").AddComponent<PlayerInput>();
    int heard = 0;
    second.touchAction.performed.Subscribe([&](Vector2) { ++heard; });
    // The player's handler runs before the second input's turn, so whether an input is enabled has
    // to be looked at when its turn comes, not once at the start of the touch.
    player.touchAction.performed.Subscribe([&](Vector2) { second.SetEnabled(false); });
    input.QueuePointerDown({1, 1});
    loop.Step();
    EXPECT_EQ(heard, 0);
    // A disabled input also leaves the list, so just the player remains.
    EXPECT_EQ(input.playerInputs().size(), 1u);
}

TEST_F(InputSystemTest, WhatAHandlerQueuesWaitsForTheNextFrame) {
    // The press is queued while the frame's events are being handed out. The first step must not
    // pick it up; the second delivers it.
    input.OnBack.Subscribe([&] { input.QueuePointerDown({7, 7}); });
    input.QueueBack();
    loop.Step();
    EXPECT_TRUE(touches.empty());
    loop.Step();
    EXPECT_EQ(touches.size(), 1u);
}

}  // namespace
}  // namespace engine::platform::test
