#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Sprite.h"
#include "kestrune/UI/Resource/View/ResourceView.h"
#include "tarvix/Experience/View/ExperienceView.h"

namespace Tarvix::App {

// The play screen's top strip as the scene holds it: the experience bar panel (level caption and a slider with
// star markers copied from a template) that slides in at every stage start, and the in-game stage counter.
struct ExperienceBar {
    engine::core::Ref<Experience::View::ExperienceView> view;
    engine::core::Ref<engine::ui::RectTransform> container;
    engine::core::Ref<Kestrune::UI::Resource::View::ResourceView> stageView;
};

class ExperienceBarBuilder {
public:
    static constexpr float BAR_WIDTH = 760.0f;
    static inline const std::string STAGE_PREFIX = "STAGE ";
    static inline const engine::ui::Sprite STAR_INACTIVE{"ui/star-off", 64, 64};
    static inline const engine::ui::Sprite STAR_ACTIVE{"ui/star-on", 64, 64};

    // Builds the strip under `parent` (the game's interface canvas) in `scene`, the star template in
    // `templates` (the world's template scene).
    static ExperienceBar Build(engine::core::Scene& scene, engine::core::Scene& templates, engine::core::Transform& parent);
};

}  // namespace Tarvix::App
