/*
 * Supplies one row per interface component, each pairing a function that wires a small template
 * with the number of handles that template then holds. The suite for these views runs the rows
 * through the copy check, while the whole-game test uses only their types to find components
 * without a row. The helpers create children under the given object and return references to their
 * components, so a row can store handles to them. When a component gains a handle, its wiring and
 * its count have to change together, along with the counts of rows that nest it.
 */
#pragma once

#include "app/scenes/ui/NumberPop.h"

// Copy-table rows of the interface shell's components (a copy table of the game adds them with one line).

#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "kestrune/UI/PopUp/PopUpController.h"
#include "kestrune/UI/SafeArea/Controller/SafeAreaController.h"
#include "kestrune/UI/SmartBackgroundExpand/Controller/SmartBackgroundExpandController.h"
#include "kestrune/UI/TabbedWindow/TabController.h"
#include "kestrune/UI/TabbedWindow/TabView.h"
#include "tarvix/Game/View/EndGameAnimation.h"
#include "tarvix/Game/View/EndGameView.h"
#include "tarvix/UI/View/MainMenuView.h"
#include "tarvix/UI/View/SettingsWindowView.h"
#include "tests/engine/core/EngineCopyCases.h"

namespace Tarvix::App::Test {

namespace ViewCopyParts {

using engine::core::GameObject;
using engine::core::Ref;
using engine::core::test::Case;
using engine::core::test::CopyCase;
using engine::core::test::Plain;
using engine::core::test::TemplateChild;

// The last argument asks for a child with a RectTransform; the result is dereferenced unchecked,
// so it can't be left out.
inline engine::ui::RectTransform& RectChild(GameObject& parent, const char* name) {
    return *TemplateChild(parent, name, true).GetComponent<engine::ui::RectTransform>();
}

// Puts an Image beside the Button on the same child, because the tab rows fetch that Image back
// from the returned button's object.
inline engine::ui::Button& ButtonChild(GameObject& parent, const char* name) {
    GameObject& o = TemplateChild(parent, name, true);
    o.AddComponent<engine::ui::Image>();
    return o.AddComponent<engine::ui::Button>();
}

// An end-of-stage panel wired into its own children.
inline Game::View::EndGameAnimation& Panel(GameObject& root) {
    // Added here rather than by the caller, so the object passed in should not have a
    // RectTransform yet. That is why the win and lose panels below are made without the extra
    // argument.
    root.AddComponent<engine::ui::RectTransform>();
    auto& panel = root.AddComponent<Game::View::EndGameAnimation>();
    // The group sits on the panel's own object, while the handles that follow point at children.
    // Nine handles are set in all, the number the rows below count with.
    panel.canvasGroup = Ref(root.AddComponent<engine::ui::CanvasGroup>());
    panel.title = Ref(RectChild(root, "Title"));
    panel.godRays = Ref(RectChild(root, "God Rays"));
    panel.rewardTitle = Ref(RectChild(root, "Reward Title"));
    panel.reward = Ref(RectChild(root, "Reward"));
    panel.rewardText = Ref(RectChild(root, "Reward Text"));
    // The panel holds the button's RectTransform, not the Button itself.
    panel.adButton = Ref(*ButtonChild(root, "Ad Button").rectTransform());
    // Kept in a variable because the text below hangs under this button. That makes its handle
    // reach two levels below the root, deeper than the others.
    engine::ui::Button& skip = ButtonChild(root, "Skip Button");
    panel.skipButton = Ref(*skip.rectTransform());
    panel.skipText = Ref(TemplateChild(skip.gameObject(), "Skip Text", true).AddComponent<engine::ui::Text>());
    return panel;
}

}  // namespace ViewCopyParts

// The interface shell's components, wired into their templates as the screen builders wire them.
inline std::vector<engine::core::test::CopyCase> ViewCopyCases() {
    using namespace ViewCopyParts;
    namespace KUI = Kestrune::UI;
    // The first number after each wiring function counts handles to objects inside the template,
    // the optional second one those to the outside object. They cover the whole template, not just
    // the component the row is named for.
    return {
        Case<KUI::SafeArea::Controller::SafeAreaController>(
            [](GameObject& root, GameObject&) {
                auto& rect = root.AddComponent<engine::ui::RectTransform>();
                root.AddComponent<KUI::SafeArea::Controller::SafeAreaController>().panel = Ref(rect);
            },
            1),
        Case<KUI::SmartBackgroundExpand::Controller::SmartBackgroundExpandController>(
            [](GameObject& root, GameObject& outside) {
                root.AddComponent<engine::ui::RectTransform>();
                root.AddComponent<engine::ui::Image>().SetSprite({"Ground", 1000, 2000});
                // The target canvas is on the outside object, so this row counts 0 handles inside
                // and 1 outside.
                root.AddComponent<KUI::SmartBackgroundExpand::Controller::SmartBackgroundExpandController>()
                    .targetCanvas = Ref(outside.AddComponent<engine::ui::RectTransform>());
            },
            0, 1),
        Case<KUI::TabbedWindow::TabView>(
            [](GameObject& root, GameObject&) {
                auto& tab = root.AddComponent<KUI::TabbedWindow::TabView>();
                tab.tabButton = Ref(ButtonChild(root, "Tab").GetComponent<engine::ui::Image>());
                // The page is held as a whole object, the tab's button as an Image component;
                // together they make the 2.
                tab.tabContent = Ref(TemplateChild(root, "Page", true));
            },
            2),
        Case<KUI::TabbedWindow::TabController>(
            [](GameObject& root, GameObject&) {
                // The tab shares the controller's object and its page is left unset. The count of
                // 2 is therefore the tab's button handle plus the single entry in the controller's
                // list.
                auto& tab = root.AddComponent<KUI::TabbedWindow::TabView>();
                tab.tabButton = Ref(ButtonChild(root, "Tab").GetComponent<engine::ui::Image>());
                root.AddComponent<KUI::TabbedWindow::TabController>().tabs = {Ref(tab)};
            },
            2),
        Plain<KUI::PopUp::PopUpController>(),
        Case<Game::View::EndGameAnimation>([](GameObject& root, GameObject&) { Panel(root); }, 9),
        // A pop reads the text on its own object each frame and holds no handle.
        Case<App::NumberPop>(
            [](GameObject& root, GameObject&) {
                root.AddComponent<engine::ui::RectTransform>();
                root.AddComponent<engine::ui::Text>().SetText("12");
                root.AddComponent<App::NumberPop>();
            },
            0),
        Case<Game::View::EndGameView>(
            [](GameObject& root, GameObject&) {
                // The view's two handles lead to two separately wired panels with nine handles
                // each: 2 + 2 * 9 = 20. A new handle in Panel changes this row by two and the
                // panel's own row by one.
                auto& view = root.AddComponent<Game::View::EndGameView>();
                view.winAnimation = Ref(Panel(TemplateChild(root, "Win Panel")));
                view.loseAnimation = Ref(Panel(TemplateChild(root, "Lose Panel")));
            },
            2 + 2 * 9),
        Case<UI::View::MainMenuView>(
            [](GameObject& root, GameObject&) {
                auto& view = root.AddComponent<UI::View::MainMenuView>();
                // The bar is held as an object and the two buttons as Button components, three
                // handles in all.
                view.topBar = Ref(TemplateChild(root, "Top Bar", true));
                view.playButton = Ref(ButtonChild(root, "Play"));
                view.upgradeButton = Ref(ButtonChild(root, "Upgrade"));
            },
            3),
        Case<UI::View::SettingsWindowView>(
            [](GameObject& root, GameObject&) {
                root.AddComponent<UI::View::SettingsWindowView>().rerollButton = Ref(ButtonChild(root, "Reroll"));
            },
            1),
    };
}

}  // namespace Tarvix::App::Test
