/*
 * Checks that a panel's anchors are set to the safe area as a share of the screen, on the axes
 * that are followed. The controller applies them as it wakes and again in a later frame when the
 * orientation or the resolution has changed, so the tests set the screen first and then add the
 * component. Unusable screen values leave the anchors as they were, and an object without a layout
 * rectangle switches the controller off. One test follows the result through to button presses.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/LogCapture.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "kestrune/UI/SafeArea/Controller/SafeAreaController.h"
#include "tests/kestrune/UI/UiSceneSupport.h"

namespace Kestrune::UI::Test {
namespace {

using engine::core::ScreenOrientation;
using engine::math::Rect;
using engine::math::Vector2;
using SafeArea::Controller::SafeAreaController;

void ExpectAnchors(const engine::ui::RectTransform& rect, Vector2 min, Vector2 max) {
    EXPECT_FLOAT_EQ(rect.anchorMin().x, min.x);
    EXPECT_FLOAT_EQ(rect.anchorMin().y, min.y);
    EXPECT_FLOAT_EQ(rect.anchorMax().x, max.x);
    EXPECT_FLOAT_EQ(rect.anchorMax().y, max.y);
}

class SafeAreaTest : public UiScene {
protected:
    // A panel that fills its anchor box, so its rectangle is the safe area once anchored.
    engine::ui::RectTransform& Panel() {
        engine::core::GameObject& o = UiObject("Safe Panel");
        auto& rect = *o.GetComponent<engine::ui::RectTransform>();
        rect.SetSizeDelta({0.0f, 0.0f});
        return rect;
    }
    // Changes only the values the world reports; a controller already awake takes them up in a
    // later frame.
    void SetScreen(int width, int height, Rect safeArea) {
        world.screen().width = width;
        world.screen().height = height;
        world.screen().safeArea = safeArea;
    }
};

struct SafeAreaCase {
    const char* name;
    int width, height;
    Rect safeArea;
    bool isXEnabled, isYEnabled;
    Vector2 anchorMin, anchorMax;
};

TEST_F(SafeAreaTest, AnchorsThePanelToTheSafeAreaOnTheFollowedAxes) {
    // With bars above and below, the anchors run from 100 / 2000 = 0.05 to (100 + 1800) / 2000 =
    // 0.95. The side notch gives 80 / 1000 = 0.08 and (80 + 840) / 1000 = 0.92. An axis that is
    // not followed spans 0 to 1.
    const SafeAreaCase cases[] = {
        {"bars above and below", 1000, 2000, {0, 100, 1000, 1800}, true, true, {0, 0.05f}, {1, 0.95f}},
        {"vertical axis not followed", 1000, 2000, {0, 100, 1000, 1800}, true, false, {0, 0}, {1, 1}},
        {"side notch", 1000, 2000, {80, 0, 840, 2000}, true, true, {0.08f, 0}, {0.92f, 1}},
        {"side notch, horizontal axis not followed", 1000, 2000, {80, 0, 840, 2000}, false, true, {0, 0}, {1, 1}},
        {"whole screen", 1080, 1920, {0, 0, 1080, 1920}, true, true, {0, 0}, {1, 1}},
    };
    for (const SafeAreaCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetScreen(c.width, c.height, c.safeArea);
        engine::ui::RectTransform& panel = Panel();
        // Put to sleep so the axis switches are set before the controller wakes and applies the
        // area.
        panel.gameObject().SetActive(false);
        auto& controller = panel.gameObject().AddComponent<SafeAreaController>();
        controller.isXEnabled = c.isXEnabled;
        controller.isYEnabled = c.isYEnabled;
        panel.gameObject().SetActive(true);  // created with its settings in place
        ExpectAnchors(panel, c.anchorMin, c.anchorMax);
        // The record keeps the full rectangle even where an axis is not followed.
        EXPECT_EQ(controller.lastSafeArea, c.safeArea) << "recorded as the device gave it";
        EXPECT_EQ(controller.lastScreenSize.width, c.width);
        EXPECT_EQ(controller.lastOrientation, ScreenOrientation::Portrait);
    }
}

TEST_F(SafeAreaTest, RotationOrNewResolutionReappliesInTheNextFrameEvenWithTheSameRectangle) {
    SetScreen(1000, 2000, {0, 100, 1000, 1800});
    engine::ui::RectTransform& panel = Panel();
    panel.gameObject().AddComponent<SafeAreaController>();
    ExpectAnchors(panel, {0, 0.05f}, {1, 0.95f});

    // Something else moved the anchors; with nothing changed on the device they are left alone.
    panel.SetAnchors({0.2f, 0.2f}, {0.3f, 0.3f});
    // The controller reapplies only on a change, so foreign anchors survive this frame.
    loop.Step();
    ExpectAnchors(panel, {0.2f, 0.2f}, {0.3f, 0.3f});

    world.screen().orientation = ScreenOrientation::PortraitUpsideDown;
    loop.Step();
    ExpectAnchors(panel, {0, 0.05f}, {1, 0.95f});

    // Only the divisor changes: 1000 / 1250 = 0.8 on the right, while the vertical shares stay.
    world.screen().width = 1250;  // the safe area as reported is the same rectangle
    loop.Step();
    ExpectAnchors(panel, {0, 0.05f}, {0.8f, 0.95f});
}

TEST_F(SafeAreaTest, ANotchKeepsTheTopBarButtonOutOfIt) {
    // A 1080 x 2340 phone: a 130-pixel notch at the top and a 60-pixel gesture bar at the bottom.
    SetScreen(1080, 2340, {0, 60, 1080, 2150});
    engine::ui::RectTransform& panel = Panel();
    panel.gameObject().AddComponent<SafeAreaController>();
    engine::core::GameObject& buttonObject = UiObject("Settings", &panel.gameObject());
    auto& rect = *buttonObject.GetComponent<engine::ui::RectTransform>();
    // Pinned to the panel's top right corner and set 20 inwards, so the button moves with the safe
    // area and not with the screen edge.
    rect.SetAnchors({1, 1}, {1, 1});
    rect.SetPivot({1, 1});
    rect.SetSizeDelta({160, 160});
    rect.SetAnchoredPosition({-20, -20});
    buttonObject.AddComponent<engine::ui::Image>();
    auto& button = buttonObject.AddComponent<engine::ui::Button>();
    int clicks = 0;
    button.onClick.Subscribe([&] { ++clicks; });
    loop.Step();

    Rect onScreen = rect.screenRect();
    EXPECT_LE(onScreen.yMax(), 60.0f + 2150.0f);
    EXPECT_GE(onScreen.yMin(), 60.0f);
    auto& events = world.System<engine::ui::EventSystem>();
    // The safe area ends at 60 + 2150 = 2210, so a press at 2300 lands in the notch, straight
    // above the button.
    events.Click({onScreen.center().x, 2300.0f});
    EXPECT_EQ(clicks, 0) << "a press under the notch";
    events.Click(onScreen.center());
    EXPECT_EQ(clicks, 1);
}

TEST_F(SafeAreaTest, ABrokenScreenOrSafeAreaLeavesTheAnchorsAlone) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        int width, height;
        Rect safeArea;
    } cases[] = {
        {"no screen width", 0, 2000, {0, 100, 1000, 1800}},
        {"no screen height", 1000, 0, {0, 100, 1000, 1800}},
        {"not a number", 1000, 2000, {nan, 100, 1000, 1800}},
        {"below the screen", 1000, 2000, {0, -50, 1000, 1800}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetScreen(c.width, c.height, c.safeArea);
        engine::ui::RectTransform& panel = Panel();
        // Recognisable values that no case would produce, so an unchanged panel shows that nothing
        // was applied. A zero width or height could not be divided by, and a bottom edge of -50
        // would give a negative anchor.
        panel.SetAnchors({0.1f, 0.1f}, {0.9f, 0.9f});
        panel.gameObject().AddComponent<SafeAreaController>();
        ExpectAnchors(panel, {0.1f, 0.1f}, {0.9f, 0.9f});
    }
}

TEST_F(SafeAreaTest, WithoutALayoutRectangleItReportsAndSwitchesItselfOff) {
    // Must exist before the component is added, because the error is logged during that call.
    engine::core::LogCapture log;
    engine::core::GameObject& plain = world.CreateGameObject("Plain Object");
    auto& controller = plain.AddComponent<SafeAreaController>();
    EXPECT_TRUE(log.Contains(engine::core::LogLevel::Error,
                             "Cannot apply safe area - no RectTransform found on Plain Object"));
    EXPECT_FALSE(controller.enabled());
    EXPECT_FALSE(controller.panel);
    // A frame after the switch-off, to show that the controller without a panel does no harm when
    // the loop goes on.
    loop.Step();
}

}  // namespace
}  // namespace Kestrune::UI::Test
