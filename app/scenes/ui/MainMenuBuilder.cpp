/*
 * Builds the whole menu while its root is inactive, then wakes it once the references are in
 * place. Two local helpers make the top bar: CounterBox lays out a chip and returns its transform,
 * and CounterText puts a text with a ResourceView inside it. Build collects the views and buttons
 * in the returned struct and passes the bar, Play and Upgrade on to the MainMenuView. Those three
 * objects are switched off before the root wakes, while the settings and video buttons are
 * children of the bar and follow it.
 */
#include "app/scenes/ui/MainMenuBuilder.h"

#include "app/scenes/ui/WidgetFactory.h"
#include "engine/render/UiAtlas.h"
#include "kestrune/UI/SafeArea/Controller/SafeAreaController.h"

namespace Tarvix::App {

using engine::core::GameObject;
using engine::core::Ref;
using engine::math::Vector2;
using Kestrune::UI::Resource::View::ResourceView;

namespace {

const Vector2 TOP_LEFT{0.0f, 1.0f};
const Vector2 CENTRE{0.5f, 0.5f};
// These widths and the gap fix where the chips start: energy at 16, gold at 16 * 2 + 300 = 332,
// stage at 16 * 3 + 300 + 240 = 588, ending at 850. Widening one shifts those after it toward the
// settings button at the bar's right end.
constexpr float BOX_WIDTH = 240.0f;
constexpr float ENERGY_WIDTH = 300.0f;
constexpr float BOX_GAP = 16.0f;
// Wide enough for "STAGE" over the highest stage's seven digits.
constexpr float STAGE_WIDTH = 262.0f;

// A text in the top bar that a ResourceView keeps up to date.
ResourceView& CounterText(WidgetFactory& widgets, engine::core::Transform& box, const std::string& name,
                          const WidgetFactory::Layout& layout, int fontSize, const std::string& prefix = "",
                          bool pops = true) {
    // Shows the prefix and a zero until the view is given a value; the view sits on the text's own
    // object and gets the same prefix.
    engine::ui::Text& text = widgets.Label(name, box, layout, prefix + "0", fontSize, widgets.style().palette.textLight);
    auto& view = text.gameObject().AddComponent<ResourceView>();
    view.resourceText = Ref(&text);
    view.prefix = prefix;
    // The refill countdown and the video allowance pass false and go without the effect.
    if (pops) widgets.Pop(text);
    return view;
}

// A chip of the top bar: a darker rounded box with an icon before its number.
engine::core::Transform& CounterBox(WidgetFactory& widgets, engine::core::Transform& bar, const std::string& name,
                                    const char* icon, engine::math::Color iconColour, float x, float width = BOX_WIDTH) {
    const StyleAsset& style = widgets.style();
    engine::ui::Image& box = widgets.Panel(name, bar, {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {width, 150}, {x, 0}},
                                           style.palette.panelHeader, style.radii.button, false);
    // A clear shadow with no offset or size, so the chip lies flat on the bar.
    box.SetShadow({0, 0, 0, 0}, {0, 0}, 0);
    // A null icon gives a chip without one. Otherwise the icon covers 16 to 100 from the chip's
    // left edge, and the number layouts in Build leave that side free.
    if (icon != nullptr)
        widgets.Icon(name + " Icon", box.transform(), WidgetFactory::At({0.0f, 0.5f}, {84, 84}, {58, 0}), icon, iconColour);
    return box.transform();
}

}  // namespace

MainMenu MainMenuBuilder::Build(engine::core::Scene& scene, engine::core::Transform& parent) {
    WidgetFactory widgets(scene);
    const StyleAsset& style = widgets.style();
    MainMenu menu;
    GameObject& root = widgets.Node("Main Menu", parent, WidgetFactory::Stretched());
    root.SetActive(false);  // wired before it wakes
    menu.root = Ref(&root);
    // On the root rather than the safe area node, so it belongs to the menu as a whole.
    menu.popUps = Ref(&root.AddComponent<Kestrune::UI::PopUp::PopUpController>());

    GameObject& safe = widgets.Node("Main Menu Safe Area", root.transform(), WidgetFactory::Stretched());
    safe.AddComponent<Kestrune::UI::SafeArea::Controller::SafeAreaController>();
    engine::core::Transform& area = safe.transform();

    const float margin = style.spacing.margin * 0.6f;
    // The bar is TOP_BAR_HEIGHT - 80 = 220 tall. The video button below repeats this expression to
    // find the bar's lower edge, so change both together.
    engine::ui::Image& bar = widgets.Panel("Top Bar", area, {{0, 1}, {1, 1}, {0.5f, 1.0f}, {-2 * margin, TOP_BAR_HEIGHT - 80}, {0, -margin}},
                                           style.palette.bar, style.radii.panel);
    engine::core::Transform& barTransform = bar.transform();
    menu.topBar = Ref(&bar.gameObject());
    const float numberX = 30.0f;
    engine::core::Transform& energy = CounterBox(widgets, barTransform, "Energy", engine::render::UiAtlas::ENERGY, style.palette.energy, BOX_GAP,
                                                 ENERGY_WIDTH);
    // Stretched across the chip and pushed right past the icon: in the 300 wide chip the text is
    // 190 wide, from 105 to 295. It is raised by 16 to leave room for the refill line below it.
    menu.energyView = Ref(&CounterText(widgets, energy, "Energy Text", {{0, 0.5f}, {1, 0.5f}, CENTRE, {-110, 70}, {numberX + 20, 16}},
                                       style.fontSizes.counter));
    menu.regenCountdownView = Ref(&CounterText(widgets, energy, "Energy Refill Text",
                                               {{0, 0.5f}, {1, 0.5f}, CENTRE, {-104, 44}, {numberX + 22, -38}}, 28,
                                               "", false));
    // CounterText colours its texts light, so the countdown is recoloured afterwards through the
    // view's own text reference.
    menu.regenCountdownView->resourceText->SetColor(style.palette.energy);
    engine::core::Transform& gold = CounterBox(widgets, barTransform, "Gold", engine::render::UiAtlas::COIN, style.palette.gold,
                                               BOX_GAP * 2 + ENERGY_WIDTH);
    // No second line here, so the number is centred vertically: in the 240 wide chip it runs from
    // 105 to 235.
    menu.goldView = Ref(&CounterText(widgets, gold, "Gold Text", {{0, 0.5f}, {1, 0.5f}, CENTRE, {-110, 90}, {numberX + 20, 0}},
                                     style.fontSizes.counter));
    engine::core::Transform& stage = CounterBox(widgets, barTransform, "Stage", engine::render::UiAtlas::FLAG, style.palette.accent,
                                                BOX_GAP * 3 + ENERGY_WIDTH + BOX_WIDTH, STAGE_WIDTH);
    menu.stageView = Ref(&CounterText(widgets, stage, "Stage Text", {{0, 0.5f}, {1, 0.5f}, CENTRE, {-96, 124}, {numberX + 18, 0}},
                                      30, STAGE_PREFIX));
    // Sized from the style's smallest touch target plus 30, so the button stays above that minimum
    // whatever the style sets.
    const float side = style.spacing.minTouchTarget + 30.0f;
    auto settings = widgets.Button("Settings Button", barTransform, {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {side, side}, {-20, 0}}, "",
                                   style.palette.secondary, style.palette.textLight, 40);
    widgets.Icon("Settings Icon", settings.image.transform(), WidgetFactory::At(CENTRE, {side * 0.62f, side * 0.62f}),
                 engine::render::UiAtlas::GEAR, style.palette.textLight);
    settings.label.SetText("");
    menu.settingsButton = Ref(&settings.button);
    // Under the bar, so it goes with it when the menu hides.
    auto video = widgets.IconButton("Energy Video Button", barTransform,
                                    {TOP_LEFT, TOP_LEFT, TOP_LEFT, {520, 150}, {0, -(TOP_BAR_HEIGHT - 80) - 24}}, ENERGY_VIDEO_TEXT,
                                    engine::render::UiAtlas::VIDEO, style.palette.video, style.palette.textLight, 38);
    // The caption is anchored to the upper 62 percent, 93 of the button's 150 units, which leaves
    // the lower strip for the allowance text.
    video.label.rectTransform()->SetAnchors({0.0f, 0.38f}, {1.0f, 1.0f});
    menu.energyVideoButton = Ref(&video.button);
    menu.availableAdsView = Ref(&CounterText(widgets, video.button.transform(), "Available Ads Text",
                                             {{0, 0}, {1, 0}, {0.5f, 0.0f}, {-200, 50}, {0, 10}}, 30, "", false));

    // One row along the bottom of the safe area, Upgrade (its icon over its word) beside the wider Play, so
    // the middle of the screen above them is left to the player character under the menu camera.
    const Vector2 bottom{0.5f, 0.0f};
    // Play takes 60 percent of the row, Upgrade the rest less the gap. With a margin of 40, say,
    // the row is 1000 and the gap 30: Play is 600 wide, centred at 200, and Upgrade 370 wide,
    // centred at -315, so they span -100 to 500 and -500 to -130.
    const float rowWidth = 1080.0f - 2.0f * style.spacing.margin, gap = style.spacing.margin * 0.75f;
    const float playWidth = rowWidth * 0.6f, upgradeWidth = rowWidth - playWidth - gap;
    // Close to the bottom edge, so a home bar's safe area still leaves room under the character.
    const float rowY = style.spacing.gap + BOTTOM_ROW_HEIGHT * 0.5f;
    auto play = widgets.IconButton("Play Button", area,
                                   WidgetFactory::At(bottom, {playWidth, BOTTOM_ROW_HEIGHT}, {rowWidth * 0.5f - playWidth * 0.5f, rowY}),
                                   PLAY_TEXT, engine::render::UiAtlas::PLAY, style.palette.accent, style.palette.textLight,
                                   style.fontSizes.title - 20);
    auto upgrade = widgets.Button("Upgrade Button", area,
                                  WidgetFactory::At(bottom, {upgradeWidth, BOTTOM_ROW_HEIGHT}, {-rowWidth * 0.5f + upgradeWidth * 0.5f, rowY}),
                                  UPGRADE_TEXT, style.palette.secondary, style.palette.textLight, style.fontSizes.button - 12);
    // The icon takes 46 percent of the height and the label 40, about 85 and 74 of 184. The
    // remaining 26 or so must cover the 1.25 style gaps used as padding, so a gap above roughly 20
    // makes them overlap.
    const float upgradeIcon = BOTTOM_ROW_HEIGHT * 0.46f;
    widgets.Icon("Upgrade Button Icon", upgrade.image.transform(),
                 {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {upgradeIcon, upgradeIcon}, {0.0f, -style.spacing.gap * 0.75f}},
                 engine::render::UiAtlas::UPGRADE, style.palette.textLight);
    // The label is moved from the factory's placement to a strip along the button's bottom edge,
    // growing upward from there.
    auto* upgradeLabel = upgrade.label.rectTransform();
    upgradeLabel->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    upgradeLabel->SetPivot({0.5f, 0.0f});
    upgradeLabel->SetSizeDelta({-style.spacing.gap, BOTTOM_ROW_HEIGHT * 0.4f});
    upgradeLabel->SetAnchoredPosition({0.0f, style.spacing.gap * 0.5f});
    menu.playButton = Ref(&play.button);
    menu.upgradeButton = Ref(&upgrade.button);

    // The view must have its three references before the root is activated below.
    auto& view = root.AddComponent<UI::View::MainMenuView>();
    view.topBar = menu.topBar;
    view.playButton = menu.playButton;
    view.upgradeButton = menu.upgradeButton;
    menu.view = Ref(&view);
    // Hidden until the menu is first shown, so nothing sits on screen before it animates in.
    bar.gameObject().SetActive(false);
    // Play and Upgrade hang from the safe area, not the bar, so they need switching off
    // separately.
    play.button.gameObject().SetActive(false);
    upgrade.button.gameObject().SetActive(false);
    root.SetActive(true);
    return menu;
}

}  // namespace Tarvix::App
