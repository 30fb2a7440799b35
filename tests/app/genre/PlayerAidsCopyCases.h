/*
 * Builds the table of copy cases for the player aids, which a parameterised test runs one by one.
 * A Case pairs a builder with expected handle counts. The builder gets a root, to which it adds
 * the component under test, and an outside object that stands for the rest of the game. A handle
 * made through TemplateChild points below the root and must follow the copy, while a handle to a
 * component on the outside object must still point at the original. The first number counts the
 * handles of the first kind and the second number those of the other, left out where the builder
 * uses no outside object.
 */
#pragma once

#include <vector>

#include "app/scenes/AccessibilityLook.h"
#include "app/scenes/EndPanelReport.h"
#include "app/scenes/FocusPause.h"
#include "app/scenes/FocusRing.h"
#include "app/scenes/KeyboardPlay.h"
#include "app/scenes/RoadPracticePage.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenKeys.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "tarvix/Accessibility/Controller/AccessibilitySettings.h"
#include "tarvix/Game/Controller/PracticeMode.h"
#include "tests/engine/core/EngineCopyCases.h"

namespace Tarvix::App::Test {

// The player aids' components, each wired as the game scene wires it: handles to its own screens go with a copy,
// those to the flow's controllers outside it stay shared.
inline std::vector<engine::core::test::CopyCase> PlayerAidsCopyCases() {
    using engine::core::GameObject;
    using engine::core::Ref;
    using engine::core::test::Case;
    using engine::core::test::Plain;
    using engine::core::test::TemplateChild;
    // The counts must match what the builders set: one more TemplateChild handle in a builder
    // raises its first number by one, and one more handle to the outside object raises the second.
    // Plain takes neither builder nor counts, for a component with no handle to set here.
    return {
        Case<engine::ui::ScreenKeys>(
            [](GameObject& root, GameObject&) {
                // Two own handles, so the count is 2: one a direct field, the other inside an
                // element of a vector, which covers handles held in a container as well.
                auto& keys = root.AddComponent<engine::ui::ScreenKeys>();
                keys.mainButton = Ref<engine::ui::Selectable>(&TemplateChild(root, "Main", true).AddComponent<engine::ui::Button>());
                engine::ui::ScreenKeys::Shortcut reroll;
                reroll.key = engine::platform::Key::R;
                reroll.target = Ref<engine::ui::Selectable>(&TemplateChild(root, "Reroll", true).AddComponent<engine::ui::Button>());
                keys.shortcuts.push_back(reroll);
            },
            2),
        Case<engine::ui::TextField>(
            [](GameObject& root, GameObject&) {
                root.AddComponent<engine::ui::RectTransform>();
                auto& field = root.AddComponent<engine::ui::TextField>();
                field.label = Ref(&TemplateChild(root, "Typed", true).AddComponent<engine::ui::Text>());
            },
            1),
        Plain<Accessibility::Controller::AccessibilitySettings>(),
        Case<Game::Controller::PracticeMode>(
            [](GameObject& root, GameObject& outside) {
                // The only handle leads outside, hence 0 own and 1 shared.
                auto& practice = root.AddComponent<Game::Controller::PracticeMode>();
                practice.gameController = Ref(&outside.AddComponent<Game::Controller::GameController>());
            },
            0, 1),
        Case<AccessibilityLook>(
            [](GameObject& root, GameObject& outside) {
                auto& look = root.AddComponent<AccessibilityLook>();
                look.settings = Ref(&outside.AddComponent<Accessibility::Controller::AccessibilitySettings>());
                // This handle sits in the nested window struct, so the case also shows that
                // handles below the component's top level are followed.
                look.window.paletteLabel = Ref(&TemplateChild(root, "Palette Label", true).AddComponent<engine::ui::Text>());
            },
            1, 1),
        Case<EndPanelReport>(
            [](GameObject& root, GameObject& outside) {
                auto& report = root.AddComponent<EndPanelReport>();
                report.gameController = Ref(&outside.AddComponent<Game::Controller::GameController>());
                // Only the win chart's banner is set; the lose chart's handles stay unset and are
                // not in the count of 1.
                report.winChart.practiceBanner = Ref(&TemplateChild(root, "Banner", true));
            },
            1, 1),
        Case<FocusPause>(
            [](GameObject& root, GameObject& outside) {
                auto& pause = root.AddComponent<FocusPause>();
                pause.gameController = Ref(&outside.AddComponent<Game::Controller::GameController>());
                pause.overlay = Ref(&TemplateChild(root, "Overlay", true));
            },
            1, 1),
        Case<KeyboardPlay>(
            [](GameObject& root, GameObject& outside) {
                auto& keys = root.AddComponent<KeyboardPlay>();
                keys.gameController = Ref(&outside.AddComponent<Game::Controller::GameController>());
                keys.settingsWindow = Ref(&TemplateChild(root, "Settings", true));
            },
            1, 1),
        Case<FocusRing>([](GameObject& root, GameObject&) { root.AddComponent<FocusRing>().ring = Ref(&TemplateChild(root, "Ring", true)); },
                        1),
        Case<RoadPracticePage>(
            [](GameObject& root, GameObject& outside) {
                auto& page = root.AddComponent<RoadPracticePage>();
                page.gameController = Ref(&outside.AddComponent<Game::Controller::GameController>());
                page.stageBanner = Ref(&TemplateChild(root, "Banner", true));
            },
            1, 1),
    };
}

}  // namespace Tarvix::App::Test
