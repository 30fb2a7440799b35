#pragma once

#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Tarvix::App {

// The player aids' own screens, on a canvas over the game and the menu: the "PAUSED" overlay (a shade over the
// whole screen that takes any press, with its title and how to go on), the banner that marks a practice stage
// while it is played, and the focus ring that the keyboard's focused button wears (four edges, laid around the
// button it is put on). All hidden.
struct PlayerAidsScreens {
    engine::core::Ref<engine::core::GameObject> canvas;
    engine::core::Ref<engine::core::GameObject> pausedOverlay;
    engine::core::Ref<engine::ui::Button> resumeButton;
    engine::core::Ref<engine::core::GameObject> practiceBanner;
    engine::core::Ref<engine::core::GameObject> focusRing;
};

class PlayerAidsScreensBuilder {
public:
    // Over the shell's loading and dialogs: a pause or the ring must never hide under them.
    static constexpr int CANVAS_SORTING_ORDER = 30;
    // How far the ring stands out of the button, and how thick it is, in canvas units.
    static constexpr float RING_MARGIN = 16.0f;
    static constexpr float RING_THICKNESS = 10.0f;
    static inline const std::string PRACTICE_BANNER_TEXT = "PRACTICE - NOTHING IS SPENT OR KEPT";

    static PlayerAidsScreens Build(engine::core::Scene& scene);
};

}  // namespace Tarvix::App
