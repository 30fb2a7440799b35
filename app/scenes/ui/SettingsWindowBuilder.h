#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "kestrune/UI/PopUp/PopUpController.h"
#include "kestrune/UI/TabbedWindow/TabController.h"
#include "kestrune/UI/TabbedWindow/TabView.h"
#include "tarvix/UI/View/SettingsWindowView.h"

namespace Tarvix::App {

class WidgetFactory;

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
    // The "ROAD" page: the code of the record's road with its copy button, and the practice of a typed code.
    engine::core::Ref<engine::ui::Text> roadCodeLabel;
    engine::core::Ref<engine::ui::Button> copyButton;
    engine::core::Ref<engine::ui::Text> copyNote;
    engine::core::Ref<engine::ui::TextField> practiceField;
    engine::core::Ref<engine::ui::Button> practiceButton;
    engine::core::Ref<engine::ui::Text> practiceMessage;
    // The "ACCESS" page: the colour-blind-safe palette, the text size and reduced motion, each a button naming
    // the current choice, and the damage types' colours and letters as the palette shows them.
    engine::core::Ref<engine::ui::Button> paletteButton;
    engine::core::Ref<engine::ui::Text> paletteLabel;
    engine::core::Ref<engine::ui::Button> textSizeButton;
    engine::core::Ref<engine::ui::Text> textSizeLabel;
    engine::core::Ref<engine::ui::Button> motionButton;
    engine::core::Ref<engine::ui::Text> motionLabel;
    std::vector<engine::core::Ref<engine::ui::Image>> paletteChips;
    std::vector<engine::core::Ref<engine::ui::Text>> paletteLetters;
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
    static inline const std::string ROAD_TAB_TEXT = "ROAD";
    static inline const std::string ACCESS_TAB_TEXT = "ACCESS";
    static inline const std::string COPY_TEXT = "COPY";
    static inline const std::string COPIED_TEXT = "Copied";
    static inline const std::string NOT_COPIED_TEXT = "The clipboard refused the code";
    static inline const std::string PRACTICE_TEXT = "PRACTICE";
    static inline const std::string PRACTICE_PLACEHOLDER = "TYPE A CODE";
    static inline const std::string PALETTE_STANDARD_TEXT = "STANDARD COLOURS";
    static inline const std::string PALETTE_SAFE_TEXT = "COLOUR-BLIND SAFE";
    static inline const std::string TEXT_SIZE_PREFIX = "TEXT SIZE ";
    static inline const std::string MOTION_FULL_TEXT = "FULL MOTION";
    static inline const std::string MOTION_REDUCED_TEXT = "REDUCED MOTION";
    static constexpr int PALETTE_CHIPS = 7;
    static inline const engine::ui::Sprite ACTIVE_TAB_SPRITE{"ui/tab-active", 128, 128};
    static inline const engine::ui::Sprite INACTIVE_TAB_SPRITE{"ui/tab-inactive", 128, 128};

    // Builds the window under `parent` (the interface canvas) in `scene`.
    static SettingsWindow Build(engine::core::Scene& scene, engine::core::Transform& parent);
    // `opener` and the window's close button show and hide the window through `popUps`.
    static void OpenWith(const SettingsWindow& settings, engine::ui::Button& opener,
                         Kestrune::UI::PopUp::PopUpController& popUps);
    // "SPEED 2x".
    static std::string SpeedText(int speed);
    // "TEXT SIZE 125%".
    static std::string TextSizeText(int percent);

private:
    static void BuildRoadPage(WidgetFactory& widgets, engine::core::Transform& page, SettingsWindow& settings);
    static void BuildAccessPage(WidgetFactory& widgets, engine::core::Transform& page, SettingsWindow& settings);
};

}  // namespace Tarvix::App
