#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace Tarvix::App {

// The store's review prompt as the window shows it: over everything, a panel asking for a rating with five
// stars to press, a submit button and a not-now button. Hidden until the review flow is launched.
struct ReviewPromptScreen {
    engine::core::Ref<engine::ui::Canvas> canvas;
    // Carries the prompt's behaviour; stays active.
    engine::core::Ref<engine::core::GameObject> root;
    // Shown while the prompt is open.
    engine::core::Ref<engine::core::GameObject> prompt;
    std::vector<engine::core::Ref<engine::ui::Button>> stars;
    std::vector<engine::core::Ref<engine::ui::Image>> starImages;
    engine::core::Ref<engine::ui::Button> submitButton;
    engine::core::Ref<engine::ui::Button> laterButton;
};

class ReviewPromptBuilder {
public:
    // Over the shell's canvas, under the video overlay's.
    static constexpr int CANVAS_SORTING_ORDER = 25;
    static constexpr int STAR_COUNT = 5;
    static inline const std::string TITLE_TEXT = "ENJOYING TARVIX?";
    static inline const std::string MESSAGE_TEXT = "Tap a star to rate the game.";
    static inline const std::string SUBMIT_TEXT = "SUBMIT";
    static inline const std::string LATER_TEXT = "NOT NOW";

    static ReviewPromptScreen Build(engine::core::Scene& scene);
};

}  // namespace Tarvix::App
