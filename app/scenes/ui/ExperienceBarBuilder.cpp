#include "app/scenes/ui/ExperienceBarBuilder.h"

#include "app/scenes/ui/WidgetFactory.h"
#include "engine/ui/Slider.h"
#include "kestrune/UI/SafeArea/Controller/SafeAreaController.h"

namespace Tarvix::App {

using engine::core::GameObject;
using engine::core::Ref;

ExperienceBar ExperienceBarBuilder::Build(engine::core::Scene& scene, engine::core::Scene& templates,
                                          engine::core::Transform& parent) {
    WidgetFactory widgets(scene);
    ExperienceBar bar;
    // The view stays on an object that never hides, so it still hears the model while the panel is away.
    GameObject& hud = widgets.Node("Play HUD", parent, WidgetFactory::Stretched());
    hud.SetActive(false);
    hud.AddComponent<Kestrune::UI::SafeArea::Controller::SafeAreaController>();

    engine::ui::Image& panel = widgets.Picture("Experience Bar", hud.transform(), WidgetFactory::TopBand(200.0f, 20.0f),
                                               widgets.style().palette.bar, {}, false);
    bar.container = Ref(panel.rectTransform());
    engine::ui::Text& level = widgets.Label("Level Text", panel.transform(), WidgetFactory::At({0.0f, 0.5f}, {220, 90}, {140, 0}),
                                            "LEVEL 1", 44, widgets.style().palette.textLight);
    engine::ui::Image& track = widgets.Picture("Experience Slider", panel.transform(),
                                               WidgetFactory::At({0.5f, 0.5f}, {BAR_WIDTH, 56}, {120, 0}),
                                               widgets.style().palette.muted, {}, false);
    GameObject& fillArea = widgets.Node("Fill Area", track.transform(), WidgetFactory::Stretched());
    engine::ui::Image& fill = widgets.Picture("Fill", fillArea.transform(), WidgetFactory::Stretched(), widgets.style().palette.accent, {}, false);
    auto& slider = track.gameObject().AddComponent<engine::ui::Slider>();
    slider.SetFillRect(fill.rectTransform());
    slider.SetInteractable(false);
    slider.SetValueWithoutNotify(0.0f);

    engine::ui::Image& star = WidgetFactory(templates).Picture("Star", templates.CreateGameObject("Star Templates").transform(),
                                                               WidgetFactory::At({0.5f, 0.5f}, {56, 56}), widgets.style().palette.gold,
                                                               STAR_INACTIVE, false);

    auto& view = hud.AddComponent<Experience::View::ExperienceView>();
    view.levelText = Ref(&level);
    view.experienceBarContainer = bar.container;
    view.experienceBar = Ref(&slider);
    view.star = Ref(&star.gameObject());
    view.starInactive = STAR_INACTIVE;
    view.starActive = STAR_ACTIVE;
    bar.view = Ref(&view);

    engine::ui::Text& stage = widgets.Label("Stage Text", hud.transform(), WidgetFactory::At({0.0f, 1.0f}, {300, 80}, {190, -270}),
                                            STAGE_PREFIX + "1", 44, widgets.style().palette.textLight);
    auto& stageView = stage.gameObject().AddComponent<Kestrune::UI::Resource::View::ResourceView>();
    stageView.resourceText = Ref(&stage);
    stageView.prefix = STAGE_PREFIX;
    bar.stageView = Ref(&stageView);
    hud.SetActive(true);
    return bar;
}

}  // namespace Tarvix::App
