#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "tarvix/Game/View/EndGameAnimation.h"
#include "tarvix/Game/View/EndGameView.h"

namespace Tarvix::App {

// The end-of-stage screen as the scene holds it: the win and the lose panel over the whole canvas, both
// hidden, each with its title, god rays, reward, ad button and skip button, and the EndGameView over them.
struct EndGameScreen {
    engine::core::Ref<engine::core::GameObject> root;
    engine::core::Ref<Game::View::EndGameView> view;
    engine::core::Ref<Game::View::EndGameAnimation> winPanel;
    engine::core::Ref<Game::View::EndGameAnimation> losePanel;
};

class EndGameScreenBuilder {
public:
    static inline const std::string WIN_TITLE = "YOU WIN!";
    static inline const std::string LOSE_TITLE = "YOU LOSE";
    static inline const std::string REWARD_CAPTION = "REWARD";
    static inline const std::string GOD_RAYS_SPRITE = "ui/god-rays";

    // Builds the screen under `parent` (the interface canvas) in `scene`. The ad button's label names
    // the factor the bonus multiplies the reward by.
    static EndGameScreen Build(engine::core::Scene& scene, engine::core::Transform& parent, int rewardMultiplier = 5);
};

}  // namespace Tarvix::App
