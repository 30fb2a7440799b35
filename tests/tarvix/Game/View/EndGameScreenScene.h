/*
 * Builds the end-of-stage screen in code, with a win and a lose panel over a menu button, so that
 * tests can show panels, advance time and tap elements as a player would. The member initialisers
 * do the building, so their order matters: the world and its systems come first, then the canvas
 * and menu button, then the inactive screen with both panels, and last the view that links the
 * panels and wakes everything. Tests then drive the view, move time on with Seconds and press
 * elements through the event system.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/FrameLoop.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tarvix/Game/View/EndGameAnimation.h"
#include "tarvix/Game/View/EndGameView.h"

namespace Tarvix::Game::View::Test {

// The end-of-stage screen over a full-screen menu button, on a screen of the reference size (one pixel
// per canvas unit). Both panels start hidden, as the scene leaves them.
class EndGameScreenScene : public testing::Test {
protected:
    using Vector2 = engine::math::Vector2;

    // The places where the buttons settle. Tests also derive the animation's start from them, 1500
    // units lower.
    static constexpr Vector2 AD_BUTTON_REST{0.0f, -400.0f};
    static constexpr Vector2 SKIP_BUTTON_REST{0.0f, -650.0f};

    engine::core::World world;
    engine::core::FrameLoop loop{world};
    engine::tween::TweenManager& tweens = world.System<engine::tween::TweenManager>();
    engine::ui::EventSystem& events = world.System<engine::ui::EventSystem>();
    engine::core::GameObject& canvasObject = world.CreateGameObject("Canvas");
    engine::ui::Canvas& canvas = canvasObject.AddComponent<engine::ui::Canvas>();
    // Made before the screen so that it lies beneath the panels, and a tap reaches it only when no
    // panel takes the touch.
    engine::ui::Button& menuButton = MakeMenuButton();
    int menuClicks = 0;
    engine::core::GameObject& screen = UiObject("End Game Screen", canvasObject);
    EndGameAnimation& win = MakePanel("Win Panel");
    // Made after the win panel and therefore on top of it. While hidden it has to let touches
    // through, or the win panel's buttons could not be pressed.
    EndGameAnimation& lose = MakePanel("Lose Panel");
    EndGameView& view = MakeView();

    engine::core::GameObject& UiObject(const std::string& name, engine::core::GameObject& parent) {
        engine::core::GameObject& o = world.CreateGameObject(name);
        o.AddComponent<engine::ui::RectTransform>();
        o.transform().SetParent(&parent.transform(), false);
        return o;
    }
    static engine::ui::RectTransform& RectOf(engine::core::GameObject& o) {
        return *o.GetComponent<engine::ui::RectTransform>();
    }
    static void Stretch(engine::ui::RectTransform& rect) {
        // Anchors on opposite corners with no size difference make the element cover its whole
        // parent, whatever size that has.
        rect.SetAnchors({0, 0}, {1, 1});
        rect.SetSizeDelta({0, 0});
    }
    engine::ui::RectTransform& Element(const std::string& name, engine::core::GameObject& parent, Vector2 size,
                                       Vector2 position) {
        engine::ui::RectTransform& rect = RectOf(UiObject(name, parent));
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        return rect;
    }
    engine::ui::Text& Label(engine::core::GameObject& o) {
        auto& text = o.AddComponent<engine::ui::Text>();
        // A label lies over its button, so it must not take part in hit testing or it could catch
        // the press meant for the button.
        text.SetRaycastTarget(false);
        return text;
    }

    engine::ui::Button& MakeMenuButton() {
        engine::core::GameObject& o = UiObject("Menu Button", canvasObject);
        Stretch(RectOf(o));
        o.AddComponent<engine::ui::Image>();
        auto& button = o.AddComponent<engine::ui::Button>();
        // The counter is declared after the button and so is initialised later. The handler only
        // touches it on a click, which cannot come before the fixture is complete.
        button.onClick.Subscribe([this] { ++menuClicks; });
        return button;
    }

    EndGameAnimation& MakePanel(const std::string& name) {
        screen.SetActive(false);  // wired before anything on it wakes, as a loaded scene is
        engine::core::GameObject& root = UiObject(name, screen);
        Stretch(RectOf(root));
        root.AddComponent<engine::ui::Image>();  // the dim backdrop that keeps touches off the menu
        auto& group = root.AddComponent<engine::ui::CanvasGroup>();
        // These three settings are the hidden state. Zero alpha alone would not be enough: the
        // stretched backdrop would still take every touch meant for the menu.
        group.SetAlpha(0.0f);
        group.SetInteractable(false);
        group.SetBlocksRaycasts(false);
        auto& panel = root.AddComponent<EndGameAnimation>();
        panel.canvasGroup = engine::core::Ref(&group);
        panel.title = engine::core::Ref(&Element("Title", root, {800, 200}, {0, 600}));
        engine::ui::RectTransform& rays = Element("God Rays", root, {900, 900}, {0, 200});
        rays.gameObject().AddComponent<engine::ui::Image>().SetRaycastTarget(false);
        panel.godRays = engine::core::Ref(&rays);
        panel.rewardTitle = engine::core::Ref(&Element("Reward Title", root, {600, 120}, {0, 0}));
        engine::ui::RectTransform& reward = Element("Reward", root, {400, 150}, {0, -150});
        panel.reward = engine::core::Ref(&reward);
        // The amount is a child of the reward element, so it grows with it when the reward is
        // scaled up. The panel holds its rectangle and not its text component, which is why
        // RewardTextOf looks the text up.
        engine::ui::RectTransform& amount = Element("Reward Text", reward.gameObject(), {400, 150}, {0, 0});
        Label(amount.gameObject());
        panel.rewardText = engine::core::Ref(&amount);
        engine::ui::RectTransform& ad = Element("Ad Button", root, {600, 160}, AD_BUTTON_REST);
        ad.gameObject().AddComponent<engine::ui::Image>();
        ad.gameObject().AddComponent<engine::ui::Button>();
        // The ad button has a group of its own, so it can be dimmed while disabled without
        // changing the alpha of the whole panel.
        ad.gameObject().AddComponent<engine::ui::CanvasGroup>();
        panel.adButton = engine::core::Ref(&ad);
        engine::ui::RectTransform& skip = Element("Skip Button", root, {600, 160}, SKIP_BUTTON_REST);
        skip.gameObject().AddComponent<engine::ui::Image>();
        skip.gameObject().AddComponent<engine::ui::Button>();
        panel.skipButton = engine::core::Ref(&skip);
        panel.skipText = engine::core::Ref(&Label(Element("Skip Text", skip.gameObject(), {600, 160}, {0, 0}).gameObject()));
        return panel;
    }

    EndGameView& MakeView() {
        auto& v = screen.AddComponent<EndGameView>();
        v.winAnimation = engine::core::Ref(&win);
        v.loseAnimation = engine::core::Ref(&lose);
        // The screen wakes only here, after both panels and the view have their references.
        // Nothing on it may rely on having woken before this point.
        screen.SetActive(true);
        return v;
    }

    void Seconds(float seconds) {
        // Advances in quarter-second frames, which floats hold exactly, so times such as 1.25 s
        // are hit without drift. The small margin prevents an extra frame from rounding. Other
        // lengths are rounded up: 0.3 s runs two frames, or 0.5 s. Callers therefore use multiples
        // of 0.25.
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.25f) loop.Step(0.25f);
    }
    static std::string RewardTextOf(EndGameAnimation& panel) {
        return panel.rewardText->GetComponent<engine::ui::Text>()->text();
    }
    static std::string SkipLabelOf(EndGameAnimation& panel) { return panel.skipText->text(); }
    // Reads the button's own group, not the panel's, so the value is free of the panel's fade.
    static float AdButtonAlphaOf(EndGameAnimation& panel) {
        return panel.AdButton()->GetComponent<engine::ui::CanvasGroup>()->alpha();
    }
    // Presses the middle of an element on screen.
    void Tap(engine::ui::RectTransform& rect) { events.Click(rect.screenRect().center()); }
};

}  // namespace Tarvix::Game::View::Test
