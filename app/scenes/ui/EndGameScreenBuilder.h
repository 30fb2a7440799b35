#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tarvix/Game/View/EndGameAnimation.h"
#include "tarvix/Game/View/EndGameView.h"

namespace Tarvix::App {

// The end-of-stage screen as the scene holds it: the win and the lose panel over the whole canvas, both
// hidden, each with its title, god rays, reward, ad button and skip button, and the EndGameView over them.
// The stage's damage report on an end panel: a row per skill that dealt damage (its icon, the letter of its damage
// type, a bar as long as its share of the best skill's damage in the type's colour, and its damage, critical share
// and kills), and the banner that marks a practice stage.
struct DamageChart {
    struct Row {
        engine::core::Ref<engine::core::GameObject> root;
        engine::core::Ref<engine::ui::Image> icon;
        engine::core::Ref<engine::ui::Text> letter;
        engine::core::Ref<engine::ui::Image> fill;
        engine::core::Ref<engine::ui::Text> value;
    };
    engine::core::Ref<engine::core::GameObject> root;
    std::vector<Row> rows;
    engine::core::Ref<engine::core::GameObject> practiceBanner;
};

struct EndGameScreen {
    engine::core::Ref<engine::core::GameObject> root;
    engine::core::Ref<Game::View::EndGameView> view;
    engine::core::Ref<Game::View::EndGameAnimation> winPanel;
    engine::core::Ref<Game::View::EndGameAnimation> losePanel;
    DamageChart winChart;
    DamageChart loseChart;
};

class EndGameScreenBuilder {
public:
    static inline const std::string WIN_TITLE = "YOU WIN!";
    static inline const std::string LOSE_TITLE = "YOU LOSE";
    static inline const std::string REWARD_CAPTION = "REWARD";
    static inline const std::string GOD_RAYS_SPRITE = "ui/god-rays";
    // Rows of the damage chart: the skills that dealt the most, best first.
    static constexpr int CHART_ROWS = 4;
    static constexpr float CHART_WIDTH = 940.0f, CHART_ROW = 52.0f, CHART_PADDING = 10.0f;
    static inline const std::string PRACTICE_BANNER = "PRACTICE";

    // Builds the screen under `parent` (the interface canvas) in `scene`. The ad button's label names
    // the factor the bonus multiplies the reward by.
    static EndGameScreen Build(engine::core::Scene& scene, engine::core::Transform& parent, int rewardMultiplier = 5);
};

}  // namespace Tarvix::App
