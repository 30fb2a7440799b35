#pragma once

#include <memory>

#include "app/scenes/AccessibilityLook.h"
#include "app/scenes/CombatScene.h"
#include "app/scenes/DamageMeter.h"
#include "app/scenes/EndPanelReport.h"
#include "app/scenes/FlowScene.h"
#include "app/scenes/FocusPause.h"
#include "app/scenes/FocusRing.h"
#include "app/scenes/GameScene.h"
#include "app/scenes/GameServices.h"
#include "app/scenes/KeyboardPlay.h"
#include "app/scenes/MenuScene.h"
#include "app/scenes/RoadPracticePage.h"
#include "app/scenes/SerpentScene.h"
#include "app/scenes/ShellScene.h"
#include "app/scenes/ui/PlayerAidsScreensBuilder.h"
#include "engine/core/Ref.h"
#include "tarvix/Accessibility/Controller/AccessibilitySettings.h"
#include "tarvix/Accessibility/Model/Palette.h"
#include "tarvix/Game/Controller/PracticeMode.h"

namespace engine::core {
class World;
}

namespace Tarvix::App {

// What players of the genre expect beyond the stage loop, on the game scene and wired to the flow and the
// menu once both stand: road practice from a code (the settings window's "ROAD" page and the stage's banner), the
// end panels' damage report, the keyboard (each screen's main button and shortcut keys, the aim's turn, Escape for
// the settings, the focus ring), the pause while the window is away, and the accessibility choices kept in the
// stored settings. None of it changes a stage for a player who does not use it.
class PlayerAidsScene {
public:
    engine::core::Ref<Game::Controller::PracticeMode> practice;
    engine::core::Ref<Accessibility::Controller::AccessibilitySettings> accessibility;
    engine::core::Ref<AccessibilityLook> look;
    engine::core::Ref<EndPanelReport> report;
    engine::core::Ref<FocusPause> focusPause;
    engine::core::Ref<KeyboardPlay> keyboard;
    engine::core::Ref<FocusRing> focusRing;
    engine::core::Ref<RoadPracticePage> roadPage;
    PlayerAidsScreens screens;
    std::shared_ptr<const Accessibility::Model::Palette> safePalette;

    static PlayerAidsScene Build(engine::core::World& world, const GameServices& services, const ShellScene& shell, const GameScene& game,
                                 const SerpentScene& serpent, const CombatScene& combat, const FlowScene& flow, const MenuScene& menu,
                                 const DamageMeter& meter);

private:
    // Space/Enter, 1/2/3 and R on the screens that have them.
    static void AddScreenKeys(const FlowScene& flow, const MenuScene& menu, const PlayerAidsScreens& screens);
};

}  // namespace Tarvix::App
