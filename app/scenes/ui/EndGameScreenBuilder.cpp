/*
 * Builds the win and lose panels of the end screen, each with a damage chart and a practice
 * banner, under a root that stays inactive until everything is wired. `BuildPanel` makes the
 * backdrop, the safe area and the widgets its animation component moves; `SafeAreaOf` then finds
 * that safe area again so that `BuildChart` can add to it. After activation the panels are live
 * but transparent, and the charts and banners are switched off.
 */
#include "app/scenes/ui/EndGameScreenBuilder.h"

#include "app/scenes/ui/WidgetFactory.h"
#include "engine/render/UiAtlas.h"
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
    // Stretched over the parent and holding the backdrop itself, while the widgets go into the
    // safe area below it.
    GameObject& root = widgets.Node(name, parent, WidgetFactory::Stretched());
    // The backdrop covers the whole screen, notch included, and keeps touches off the menu below.
    auto& backdrop = root.AddComponent<engine::ui::Image>();
    backdrop.SetColor(widgets.style().palette.backdrop);
    backdrop.SetRaycastTarget(true);
    auto& group = root.AddComponent<engine::ui::CanvasGroup>();
    // The panel starts active but invisible. With raycasts off as well, the unseen backdrop does
    // not swallow presses; whatever shows the panel has to turn all three settings back on.
    group.SetAlpha(0.0f);
    group.SetInteractable(false);
    group.SetBlocksRaycasts(false);

    // Must remain the first child created under `root`, because `SafeAreaOf` takes the front
    // child.
    GameObject& safe = widgets.Node(name + " Safe Area", root.transform(), WidgetFactory::Stretched());
    safe.AddComponent<Kestrune::UI::SafeArea::Controller::SafeAreaController>();
    engine::core::Transform& area = safe.transform();

    const StyleAsset& style = widgets.style();
    // The title text doubles as the switch between the two looks. It changes only the colours of
    // the rays and the title, so a caption other than `WIN_TITLE` gets the lose colours.
    const bool win = titleText == EndGameScreenBuilder::WIN_TITLE;
    auto& panel = root.AddComponent<EndGameAnimation>();
    panel.canvasGroup = Ref(&group);
    // First in the safe area, so the rays lie behind the widgets that follow. They share the
    // centre of the reward panel, at height 150.
    panel.godRays = Ref(widgets
                            .Picture("God Rays", area, WidgetFactory::At(CENTRE, {1200, 1200}, {0, 150}),
                                     win ? style.palette.rays : engine::math::Color{0.6f, 0.7f, 1.0f, 0.28f},
                                     {EndGameScreenBuilder::GOD_RAYS_SPRITE, 256, 256}, false)
                            .rectTransform());
    panel.title = Ref(widgets
                          .Label("Title", area, WidgetFactory::At(CENTRE, {1000, 200}, {0, 640}), titleText, style.fontSizes.title,
                                 win ? style.palette.gold : style.palette.textLight)
                          .rectTransform());
    panel.rewardTitle = Ref(widgets
                                .Label("Reward Title", area, WidgetFactory::At(CENTRE, {600, 110}, {0, 340}),
                                       EndGameScreenBuilder::REWARD_CAPTION, style.fontSizes.heading, style.palette.textLight)
                                .rectTransform());
    // Covers the heights from 260 down to 40; the chart is placed against that lower edge.
    engine::ui::Image& reward = widgets.Panel("Reward", area, WidgetFactory::At(CENTRE, {620, 220}, {0, 150}), style.palette.bar,
                                              style.radii.panel, false);
    panel.reward = Ref(reward.rectTransform());
    widgets.Icon("Reward Coin", reward.transform(), WidgetFactory::At({0.0f, 0.5f}, {130, 130}, {105, 0}), engine::render::UiAtlas::COIN,
                 style.palette.gold);
    // Stretched over the 620 wide reward panel, made 210 narrower and moved 80 to the right. The
    // text area is 410 wide, starting 185 from the left, past the coin, and ending 25 short of the
    // right edge.
    engine::ui::Text& amount = widgets.Label("Reward Text", reward.transform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-210, 0}, {80, 0}}, "0",
                                             style.fontSizes.number, style.palette.gold);
    widgets.Pop(amount);
    panel.rewardText = Ref(amount.rectTransform());

    // `rewardMultiplier` is used for this caption only: 3 gives "REWARD x3". Nothing here changes
    // the reward amount.
    auto ad = widgets.IconButton("Ad Button", area, WidgetFactory::At(CENTRE, {820, 210}, {0, -340}),
                                 "REWARD x" + std::to_string(rewardMultiplier), engine::render::UiAtlas::VIDEO, style.palette.accent,
                                 style.palette.textLight, style.fontSizes.button);
    // Dimmed through its own group while the bonus is not on offer.
    ad.button.gameObject().AddComponent<engine::ui::CanvasGroup>();
    panel.adButton = Ref(ad.button.rectTransform());
    // The caption is read from the panel component, so that component must be added before this
    // button is made.
    auto skip = widgets.Button("Skip Button", area, WidgetFactory::At(CENTRE, {600, 160}, {0, -600}), panel.skipMessage,
                               style.palette.secondary, style.palette.textLight, style.fontSizes.button - 4);
    panel.skipButton = Ref(skip.button.rectTransform());
    panel.skipText = Ref(&skip.label);
    return panel;
}

// The chart in the band between the reward and the ad button, and the practice banner under the title; both
// empty until a stage's report fills them.
DamageChart BuildChart(WidgetFactory& widgets, engine::core::Transform& area) {
    // Widgets here are given as lower anchor, upper anchor, pivot, size and offset. Where the
    // anchors differ on an axis, the size is added to the parent's extent.
    const StyleAsset& style = widgets.style();
    DamageChart chart;
    constexpr float WIDTH = EndGameScreenBuilder::CHART_WIDTH, ROW = EndGameScreenBuilder::CHART_ROW, PAD = EndGameScreenBuilder::CHART_PADDING;
    // Hangs from just under the reward; as tall as the rows the report fills.
    engine::ui::Image& root = widgets.Panel("Damage Chart", area,
                                            {CENTRE, CENTRE, {0.5f, 1.0f}, {WIDTH, ROW * EndGameScreenBuilder::CHART_ROWS + 2 * PAD}, {0, 10}},
                                            style.palette.backdrop, style.radii.chip, false);
    // A transparent colour with no offset and no blur takes the panel's shadow away.
    root.SetShadow({0, 0, 0, 0}, {0, 0}, 0);
    chart.root = Ref(&root.gameObject());
    for (int i = 0; i < EndGameScreenBuilder::CHART_ROWS; ++i) {
        const std::string n = std::to_string(i + 1);
        // Rows hang from the top edge, each `ROW` below the one before. Row index 2 starts at
        // `PAD` + 2 * `ROW`, and the last one ends `PAD` above the bottom. The negative width
        // leaves 3 * `PAD` free on both sides.
        GameObject& row = widgets.Node("Chart Row " + n, root.transform(),
                                       {{0, 1}, {1, 1}, {0.5f, 1.0f}, {-6 * PAD, ROW}, {0, -PAD - ROW * static_cast<float>(i)}});
        DamageChart::Row r;
        r.root = Ref(&row);
        // Columns are measured from the row's left edge: icon 0 to 46, letter chip 54 to 98, track
        // 108 to 438, value from 456 on. Widening one means moving those after it.
        engine::ui::Image& icon = widgets.Picture("Chart Icon " + n, row.transform(), {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {46, 46}, {0, 0}},
                                                  style.palette.textLight, {engine::render::UiAtlas::CIRCLE, 128, 128}, false);
        icon.SetPreserveAspect(true);
        r.icon = Ref(&icon);
        // The letter of the damage type, beside its colour, in the colour-blind-safe palette.
        engine::ui::Image& chip = widgets.Picture("Chart Letter Chip " + n, row.transform(),
                                                  {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {44, 44}, {54, 0}}, style.palette.textLight,
                                                  {engine::render::UiAtlas::CIRCLE, 128, 128}, false);
        // A child of the chip, so hiding the chip hides the letter too.
        r.letter = Ref(&widgets.Label("Chart Letter " + n, chip.transform(), WidgetFactory::Stretched(), "", 24, style.palette.textDark));
        chip.gameObject().SetActive(false);
        engine::ui::Image& track = widgets.Panel("Chart Track " + n, row.transform(), {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {330, 30}, {108, 0}},
                                                 style.palette.bar, style.radii.chip, false);
        track.SetShadow({0, 0, 0, 0}, {0, 0}, 0);
        // Anchored to the track's left side at full height with width 0, so it starts empty and
        // grows to the right. A width of 165 covers half of the 330 wide track.
        engine::ui::Image& fill = widgets.Picture("Chart Bar " + n, track.transform(), {{0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0}},
                                                  style.palette.accent, WidgetFactory::Rounded(style.radii.chip), false);
        // Slicing keeps the rounded corners in shape while the bar's width changes.
        fill.SetType(engine::ui::Image::Type::Sliced);
        r.fill = Ref(&fill);
        // Shifted by 456 and narrowed by the same amount, so the value takes up what is left of
        // the row and ends at its right edge.
        engine::ui::Text& value = widgets.Label("Chart Value " + n, row.transform(), {{0, 0.5f}, {1, 0.5f}, {0, 0.5f}, {-456, ROW}, {456, 0}},
                                                "", 28, style.palette.textLight);
        value.SetAlignment(engine::ui::Text::Alignment::MiddleLeft);
        r.value = Ref(&value);
        // Rows carry their own flag besides the chart's, so a row shows only when both it and the
        // chart are switched on.
        row.SetActive(false);
        chart.rows.push_back(r);
    }
    root.gameObject().SetActive(false);
    // Fits between the title, which ends at 540, and the reward caption, which begins at 395: this
    // covers 522 to 438. It is a child of the safe area, not of the chart, so either can be shown
    // without the other.
    engine::ui::Image& banner = widgets.Panel("Practice Banner", area, WidgetFactory::At(CENTRE, {520, 84}, {0, 480}), style.palette.accent,
                                              style.radii.chip, false);
    widgets.Label("Practice Banner Text", banner.transform(), WidgetFactory::Stretched(), EndGameScreenBuilder::PRACTICE_BANNER,
                  style.fontSizes.caption + 6, style.palette.textLight);
    banner.gameObject().SetActive(false);
    chart.practiceBanner = Ref(&banner.gameObject());
    return chart;
}

// Relies on `BuildPanel` having made the safe area before any other child of the panel. The
// backdrop and the group are components on the panel itself and do not count as children.
engine::core::Transform& SafeAreaOf(EndGameAnimation& panel) {
    return panel.transform().children().front()->gameObject().transform();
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
    // Added once the panels are complete, so the chart and banner are drawn over the god rays.
    DamageChart winChart = BuildChart(widgets, SafeAreaOf(win));
    DamageChart loseChart = BuildChart(widgets, SafeAreaOf(lose));
    // Put on the root that both panels sit under, and given both animations before anything wakes.
    auto& view = root.AddComponent<Game::View::EndGameView>();
    view.winAnimation = Ref(&win);
    view.loseAnimation = Ref(&lose);
    root.SetActive(true);
    // The values fill the struct by position. The win and lose entries have the same types, so a
    // swapped pair would still compile.
    return {Ref(&root), Ref(&view), Ref(&win), Ref(&lose), winChart, loseChart};
}

}  // namespace Tarvix::App
