/*
 * Builds the strip across two scenes: the bar and the stage chip go under the given parent, the
 * star into the template scene. Widgets are made from the outside in, since each one needs its
 * parent's transform, and the two views then receive references to the texts, slider and star they
 * work on. The returned struct hands the caller both views and the panel's rectangle.
 */
#include "app/scenes/ui/ExperienceBarBuilder.h"

#include "app/scenes/ui/WidgetFactory.h"
#include "engine/render/UiAtlas.h"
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
    // Inactive while components are added and their fields filled, so they don't wake half wired;
    // the SetActive(true) at the end releases them.
    hud.SetActive(false);
    hud.AddComponent<Kestrune::UI::SafeArea::Controller::SafeAreaController>();

    const StyleAsset& style = widgets.style();
    const float margin = style.spacing.margin * 0.6f;
    // Anchored to both top corners, so the width follows the parent: a size delta of -2 * margin
    // leaves one margin free on each side.
    engine::ui::Image& panel = widgets.Panel("Experience Bar", hud.transform(), {{0, 1}, {1, 1}, {0.5f, 1.0f}, {-2 * margin, 170}, {0, -margin}},
                                             style.palette.bar, style.radii.panel, false);
    bar.container = Ref(panel.rectTransform());
    engine::ui::Text& level = widgets.Label("Level Text", panel.transform(), WidgetFactory::At({0.0f, 0.5f}, {220, 90}, {140, 0}),
                                            "LEVEL 1", 44, style.palette.gold);
    // The slider's centre is 110 right of the panel's middle, so at 760 wide it runs from 270 left
    // of it to 490 right. Check the level caption's room when changing BAR_WIDTH.
    engine::ui::Slider& slider = widgets.Bar("Experience Slider", panel.transform(),
                                             WidgetFactory::At({0.5f, 0.5f}, {BAR_WIDTH, 56}, {110, 0}), style.palette.panelHeader,
                                             style.palette.accent);

    // A second factory works on the template scene, which keeps the star out of the visible strip.
    engine::ui::Image& star = WidgetFactory(templates).Picture("Star", templates.CreateGameObject("Star Templates").transform(),
                                                               WidgetFactory::At({0.5f, 0.5f}, {64, 64}), style.palette.star,
                                                               STAR_INACTIVE, false);

    auto& view = hud.AddComponent<Experience::View::ExperienceView>();
    view.levelText = Ref(&level);
    view.experienceBarContainer = bar.container;
    view.experienceBar = Ref(&slider);
    view.star = Ref(&star.gameObject());
    view.starInactive = STAR_INACTIVE;
    view.starActive = STAR_ACTIVE;
    bar.view = Ref(&view);

    // Under the bar and moving with it, so it comes and goes with the stage.
    engine::ui::Image& chip = widgets.Panel("Stage Chip", panel.transform(), {{0, 0}, {0, 0}, {0, 1}, {480, 80}, {20, -16}},
                                            style.palette.bar, style.radii.button, false);
    widgets.Icon("Stage Icon", chip.transform(), WidgetFactory::At({0.0f, 0.5f}, {52, 52}, {44, 0}), engine::render::UiAtlas::FLAG,
                 style.palette.accent);
    // Clears the icon: in the 480 wide chip the text is 390 wide and runs from 81 to 471, while
    // the icon ends at 70.
    engine::ui::Text& stage = widgets.Label("Stage Text", chip.transform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-90, 0}, {36, 0}},
                                            STAGE_PREFIX + "1", 36, style.palette.textLight);
    // Beside the flag: the chip is wide enough for the highest stage, and a short number stays by its icon.
    stage.SetAlignment(engine::ui::Text::Alignment::MiddleLeft);
    auto& stageView = stage.gameObject().AddComponent<Kestrune::UI::Resource::View::ResourceView>();
    stageView.resourceText = Ref(&stage);
    // Same constant as in the starting text, so the two agree.
    stageView.prefix = STAGE_PREFIX;
    bar.stageView = Ref(&stageView);
    hud.SetActive(true);
    return bar;
}

}  // namespace Tarvix::App
