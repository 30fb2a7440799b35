#include "app/scenes/ui/MainMenuBuilder.h"

#include "app/scenes/ui/WidgetFactory.h"
#include "kestrune/UI/SafeArea/Controller/SafeAreaController.h"

namespace Tarvix::App {

using engine::core::GameObject;
using engine::core::Ref;
using engine::math::Vector2;
using Kestrune::UI::Resource::View::ResourceView;

namespace {

const Vector2 TOP_LEFT{0.0f, 1.0f};

// A text in the top bar that a ResourceView keeps up to date.
ResourceView& CounterText(WidgetFactory& widgets, engine::core::Transform& box, const std::string& name,
                          const WidgetFactory::Layout& layout, int fontSize, const std::string& prefix = "") {
    engine::ui::Text& text = widgets.Label(name, box, layout, prefix + "0", fontSize, widgets.style().palette.textLight);
    auto& view = text.gameObject().AddComponent<ResourceView>();
    view.resourceText = Ref(&text);
    view.prefix = prefix;
    return view;
}

// A box of the top bar with a caption over its number.
engine::core::Transform& CounterBox(WidgetFactory& widgets, engine::core::Transform& bar, const std::string& name,
                                    const std::string& caption, float x) {
    GameObject& box = widgets.Node(name, bar, {TOP_LEFT, TOP_LEFT, TOP_LEFT, {240, 260}, {x, -20}});
    widgets.Label(name + " Caption", box.transform(), WidgetFactory::At({0.5f, 1.0f}, {240, 60}, {0, -30}), caption,
                  36, widgets.style().palette.muted);
    return box.transform();
}

}  // namespace

MainMenu MainMenuBuilder::Build(engine::core::Scene& scene, engine::core::Transform& parent) {
    WidgetFactory widgets(scene);
    MainMenu menu;
    GameObject& root = widgets.Node("Main Menu", parent, WidgetFactory::Stretched());
    root.SetActive(false);  // wired before it wakes
    menu.root = Ref(&root);
    menu.popUps = Ref(&root.AddComponent<Kestrune::UI::PopUp::PopUpController>());

    GameObject& safe = widgets.Node("Main Menu Safe Area", root.transform(), WidgetFactory::Stretched());
    safe.AddComponent<Kestrune::UI::SafeArea::Controller::SafeAreaController>();
    engine::core::Transform& area = safe.transform();

    engine::ui::Image& bar = widgets.Picture("Top Bar", area, WidgetFactory::TopBand(TOP_BAR_HEIGHT, 20.0f),
                                             widgets.style().palette.bar);
    engine::core::Transform& barTransform = bar.transform();
    menu.topBar = Ref(&bar.gameObject());
    engine::core::Transform& energy = CounterBox(widgets, barTransform, "Energy", "ENERGY", 30);
    menu.energyView = Ref(&CounterText(widgets, energy, "Energy Text", WidgetFactory::At({0.5f, 0.5f}, {240, 90}, {0, 0}),
                                       widgets.style().fontSizes.counter));
    menu.regenCountdownView =
        Ref(&CounterText(widgets, energy, "Energy Refill Text", WidgetFactory::At({0.5f, 0.0f}, {240, 60}, {0, 35}), 32));
    engine::core::Transform& gold = CounterBox(widgets, barTransform, "Gold", "GOLD", 290);
    menu.goldView = Ref(&CounterText(widgets, gold, "Gold Text", WidgetFactory::At({0.5f, 0.5f}, {240, 90}, {0, 0}),
                                     widgets.style().fontSizes.counter));
    engine::core::Transform& stage = CounterBox(widgets, barTransform, "Stage", "", 550);
    menu.stageView = Ref(&CounterText(widgets, stage, "Stage Text", WidgetFactory::At({0.5f, 0.5f}, {240, 90}, {0, 0}),
                                      widgets.style().fontSizes.counter, STAGE_PREFIX));
    auto settings = widgets.Button("Settings Button", barTransform,
                                   {{1, 1}, {1, 1}, {1, 1}, {240, 160}, {-40, -(TOP_BAR_HEIGHT - 160) / 2}},
                                   SETTINGS_TEXT, widgets.style().palette.secondary, widgets.style().palette.textLight, 40);
    menu.settingsButton = Ref(&settings.button);
    // Under the bar, so it goes with it when the menu hides.
    auto video = widgets.Button("Energy Video Button", barTransform,
                                {TOP_LEFT, TOP_LEFT, TOP_LEFT, {420, 150}, {30, -(TOP_BAR_HEIGHT + 20)}}, ENERGY_VIDEO_TEXT,
                                widgets.style().palette.secondary, widgets.style().palette.textLight, 44);
    video.label.rectTransform()->SetAnchors({0.0f, 0.4f}, {1.0f, 1.0f});
    menu.energyVideoButton = Ref(&video.button);
    menu.availableAdsView = Ref(&CounterText(widgets, video.button.transform(),
                                             "Available Ads Text", {{0, 0}, {1, 0}, {0.5f, 0.0f}, {0, 60}, {0, 8}}, 30));

    const Vector2 bottom{0.5f, 0.0f};
    auto play = widgets.Button("Play Button", area, WidgetFactory::At(bottom, {640, 200}, {0, 300}), PLAY_TEXT,
                               widgets.style().palette.accent, widgets.style().palette.textLight, widgets.style().fontSizes.heading);
    auto upgrade = widgets.Button("Upgrade Button", area, WidgetFactory::At(bottom, {480, 160}, {0, 530}),
                                  UPGRADE_TEXT, widgets.style().palette.secondary, widgets.style().palette.textLight,
                                  widgets.style().fontSizes.button);
    menu.playButton = Ref(&play.button);
    menu.upgradeButton = Ref(&upgrade.button);

    auto& view = root.AddComponent<UI::View::MainMenuView>();
    view.topBar = menu.topBar;
    view.playButton = menu.playButton;
    view.upgradeButton = menu.upgradeButton;
    menu.view = Ref(&view);
    // Hidden until the menu is first shown, so nothing sits on screen before it animates in.
    bar.gameObject().SetActive(false);
    play.button.gameObject().SetActive(false);
    upgrade.button.gameObject().SetActive(false);
    root.SetActive(true);
    return menu;
}

}  // namespace Tarvix::App
