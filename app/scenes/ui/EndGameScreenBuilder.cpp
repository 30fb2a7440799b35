#include "app/scenes/ui/EndGameScreenBuilder.h"

#include "app/scenes/ui/WidgetFactory.h"
#include "engine/ui/CanvasGroup.h"
#include "kestrune/UI/SafeArea/Controller/SafeAreaController.h"

namespace Tarvix::App {

using engine::core::GameObject;
using engine::core::Ref;
using engine::math::Vector2;
using Game::View::EndGameAnimation;

namespace {

constexpr Vector2 CENTRE{0.5f, 0.5f};

// One panel, laid out around the centre of the safe area so that it fits every portrait phone.
EndGameAnimation& BuildPanel(WidgetFactory& widgets, engine::core::Transform& parent, const std::string& name,
                             const std::string& titleText, int rewardMultiplier) {
    GameObject& root = widgets.Node(name, parent, WidgetFactory::Stretched());
    // The backdrop covers the whole screen, notch included, and keeps touches off the menu below.
    auto& backdrop = root.AddComponent<engine::ui::Image>();
    backdrop.SetColor(widgets.style().palette.backdrop);
    auto& group = root.AddComponent<engine::ui::CanvasGroup>();
    group.SetAlpha(0.0f);
    group.SetInteractable(false);
    group.SetBlocksRaycasts(false);

    GameObject& safe = widgets.Node(name + " Safe Area", root.transform(), WidgetFactory::Stretched());
    safe.AddComponent<Kestrune::UI::SafeArea::Controller::SafeAreaController>();
    engine::core::Transform& area = safe.transform();

    auto& panel = root.AddComponent<EndGameAnimation>();
    panel.canvasGroup = Ref(&group);
    panel.title = Ref(widgets
                          .Label("Title", area, WidgetFactory::At(CENTRE, {960, 200}, {0, 640}), titleText,
                                 widgets.style().fontSizes.title, widgets.style().palette.textLight)
                          .rectTransform());
    panel.godRays = Ref(widgets
                            .Picture("God Rays", area, WidgetFactory::At(CENTRE, {1000, 1000}, {0, 160}),
                                     widgets.style().palette.rays, {EndGameScreenBuilder::GOD_RAYS_SPRITE, 512, 512}, false)
                            .rectTransform());
    panel.rewardTitle = Ref(widgets
                                .Label("Reward Title", area, WidgetFactory::At(CENTRE, {600, 110}, {0, 330}),
                                       EndGameScreenBuilder::REWARD_CAPTION, widgets.style().fontSizes.heading,
                                       widgets.style().palette.textLight)
                                .rectTransform());
    GameObject& reward = widgets.Node("Reward", area, WidgetFactory::At(CENTRE, {560, 200}, {0, 160}));
    panel.reward = Ref(reward.GetComponent<engine::ui::RectTransform>());
    panel.rewardText = Ref(widgets
                               .Label("Reward Text", reward.transform(), WidgetFactory::Stretched(), "0",
                                      widgets.style().fontSizes.number, widgets.style().palette.gold)
                               .rectTransform());

    auto ad = widgets.Button("Ad Button", area, WidgetFactory::At(CENTRE, {760, 200}, {0, -360}),
                             "WATCH AD x" + std::to_string(rewardMultiplier), widgets.style().palette.accent,
                             widgets.style().palette.textLight, widgets.style().fontSizes.button);
    // Dimmed through its own group while the bonus is not on offer.
    ad.button.gameObject().AddComponent<engine::ui::CanvasGroup>();
    panel.adButton = Ref(ad.button.rectTransform());
    auto skip = widgets.Button("Skip Button", area, WidgetFactory::At(CENTRE, {600, 160}, {0, -610}),
                               panel.skipMessage, widgets.style().palette.muted, widgets.style().palette.textLight,
                               widgets.style().fontSizes.button);
    panel.skipButton = Ref(skip.button.rectTransform());
    panel.skipText = Ref(&skip.label);
    return panel;
}

}  // namespace

EndGameScreen EndGameScreenBuilder::Build(engine::core::Scene& scene, engine::core::Transform& parent,
                                          int rewardMultiplier) {
    WidgetFactory widgets(scene);
    GameObject& root = widgets.Node("End Game Screen", parent, WidgetFactory::Stretched());
    // Everything is wired before any of it wakes: the panels read their buttons' places when created.
    root.SetActive(false);
    EndGameAnimation& win = BuildPanel(widgets, root.transform(), "Win Panel", WIN_TITLE, rewardMultiplier);
    EndGameAnimation& lose = BuildPanel(widgets, root.transform(), "Lose Panel", LOSE_TITLE, rewardMultiplier);
    auto& view = root.AddComponent<Game::View::EndGameView>();
    view.winAnimation = Ref(&win);
    view.loseAnimation = Ref(&lose);
    root.SetActive(true);
    return {Ref(&root), Ref(&view), Ref(&win), Ref(&lose)};
}

}  // namespace Tarvix::App
