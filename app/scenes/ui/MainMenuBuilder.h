#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "kestrune/UI/PopUp/PopUpController.h"
#include "kestrune/UI/Resource/View/ResourceView.h"
#include "tarvix/UI/View/MainMenuView.h"

namespace Tarvix::App {

// The main menu as the scene holds it, inside the safe area: the top bar with the energy, refill,
// gold and stage counters and the settings button, the energy video button under the bar, and the Play and
// Upgrade buttons near the bottom edge, over the road. The bar and the two buttons start hidden; ShowMainMenu
// brings them in.
struct MainMenu {
    engine::core::Ref<engine::core::GameObject> root;
    engine::core::Ref<UI::View::MainMenuView> view;
    // Shows and hides the menu's pop-ups (the settings window).
    engine::core::Ref<Kestrune::UI::PopUp::PopUpController> popUps;
    engine::core::Ref<engine::core::GameObject> topBar;
    engine::core::Ref<engine::ui::Button> playButton;
    engine::core::Ref<engine::ui::Button> upgradeButton;
    engine::core::Ref<engine::ui::Button> settingsButton;
    engine::core::Ref<Kestrune::UI::Resource::View::ResourceView> energyView;
    engine::core::Ref<Kestrune::UI::Resource::View::ResourceView> regenCountdownView;
    engine::core::Ref<Kestrune::UI::Resource::View::ResourceView> goldView;
    engine::core::Ref<Kestrune::UI::Resource::View::ResourceView> stageView;
    // A rewarded video for energy, with the day's allowance of them on it.
    engine::core::Ref<engine::ui::Button> energyVideoButton;
    engine::core::Ref<Kestrune::UI::Resource::View::ResourceView> availableAdsView;
};

class MainMenuBuilder {
public:
    static inline const std::string PLAY_TEXT = "PLAY";
    // Height of the row of Upgrade and Play along the bottom, in canvas units.
    static constexpr float BOTTOM_ROW_HEIGHT = 184.0f;
    static inline const std::string UPGRADE_TEXT = "UPGRADE";
    static inline const std::string SETTINGS_TEXT = "SETTINGS";
    static inline const std::string STAGE_PREFIX = "STAGE ";
    static inline const std::string ENERGY_VIDEO_TEXT = "+5 ENERGY";
    static constexpr float TOP_BAR_HEIGHT = 300.0f;

    // Builds the menu under `parent` (the interface canvas) in `scene`.
    static MainMenu Build(engine::core::Scene& scene, engine::core::Transform& parent);
};

}  // namespace Tarvix::App
