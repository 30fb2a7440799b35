#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "kestrune/UI/PopUp/PopUpController.h"
#include "kestrune/UI/TabbedWindow/TabController.h"
#include "kestrune/UI/TabbedWindow/TabView.h"
#include "tarvix/UI/View/SettingsWindowView.h"

namespace Tarvix::App {

// The settings window as the scene holds it: a centred window, hidden, with a close button and two
// tabs. The "GAME" page holds the reroll of the road, the game speed, the review prompt and the progress
// reset; the "SOUND" page the music and effects volume sliders. The first tab is selected.
struct SettingsWindow {
    engine::core::Ref<engine::core::GameObject> window;
    engine::core::Ref<UI::View::SettingsWindowView> view;
    engine::core::Ref<engine::ui::Button> rerollButton;
    engine::core::Ref<engine::ui::Button> closeButton;
    engine::core::Ref<Kestrune::UI::TabbedWindow::TabController> tabController;
    std::vector<engine::core::Ref<Kestrune::UI::TabbedWindow::TabView>> tabs;
    engine::core::Ref<engine::ui::Slider> musicSlider;
    engine::core::Ref<engine::ui::Slider> effectsSlider;
    // Steps through the game speeds; its label names the current one.
    engine::core::Ref<engine::ui::Button> speedButton;
    engine::core::Ref<engine::ui::Text> speedLabel;
    engine::core::Ref<engine::ui::Button> rateButton;
    engine::core::Ref<engine::ui::Button> resetButton;
};

class SettingsWindowBuilder {
public:
    static inline const std::string TITLE_TEXT = "SETTINGS";
    static inline const std::string CLOSE_TEXT = "X";
    static inline const std::string REROLL_TEXT = "NEW ROAD";
    static inline const std::string GAME_TAB_TEXT = "GAME";
    static inline const std::string SOUND_TAB_TEXT = "SOUND";
    static inline const std::string MUSIC_TEXT = "MUSIC";
    static inline const std::string EFFECTS_TEXT = "EFFECTS";
    static inline const std::string SPEED_PREFIX = "SPEED ";
    static inline const std::string RATE_TEXT = "RATE US";
    static inline const std::string RESET_TEXT = "RESET";
    static inline const engine::ui::Sprite ACTIVE_TAB_SPRITE{"ui/tab-active", 128, 128};
    static inline const engine::ui::Sprite INACTIVE_TAB_SPRITE{"ui/tab-inactive", 128, 128};

    // Builds the window under `parent` (the interface canvas) in `scene`.
    static SettingsWindow Build(engine::core::Scene& scene, engine::core::Transform& parent);
    // `opener` and the window's close button show and hide the window through `popUps`.
    static void OpenWith(const SettingsWindow& settings, engine::ui::Button& opener,
                         Kestrune::UI::PopUp::PopUpController& popUps);
    // "SPEED 2x".
    static std::string SpeedText(int speed);
};

}  // namespace Tarvix::App
