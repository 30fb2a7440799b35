#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Sprite.h"
#include "tarvix/CardSelection/View/CardView.h"

namespace Tarvix::App {

// The level-up card screen as the scene holds it: a dimmed backdrop over the whole canvas, hidden, with a
// caption, three cards side by side (picture, title, text and four level pips on a face tinted by level) and
// the reroll button under them, dimmed through its own transparency group once the rerolls are spent.
struct CardScreen {
    // The backdrop: the card manager's `background`.
    engine::core::Ref<engine::core::GameObject> background;
    std::vector<engine::core::Ref<CardSelection::View::CardView>> cardViews;
    engine::core::Ref<engine::ui::Button> rerollButton;
};

class CardScreenBuilder {
public:
    static constexpr int CARD_COUNT = 3;
    static constexpr int PIP_COUNT = 4;
    static inline const std::string CAPTION_TEXT = "CHOOSE A CARD";
    static inline const std::string REROLL_TEXT = "NEW CARDS (AD)";
    static inline const engine::ui::Sprite PIP_EMPTY{"ui/pip-empty", 64, 64};
    static inline const engine::ui::Sprite PIP_FILLED{"ui/pip-filled", 64, 64};
    static inline const engine::ui::Sprite PIP_MAXED{"ui/pip-maxed", 64, 64};

    // Builds the screen under `parent` (the game's interface canvas) in `scene`.
    static CardScreen Build(engine::core::Scene& scene, engine::core::Transform& parent);
};

}  // namespace Tarvix::App
