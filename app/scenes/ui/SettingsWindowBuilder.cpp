#include "app/scenes/ui/SettingsWindowBuilder.h"

#include "app/scenes/ui/WidgetFactory.h"

namespace Tarvix::App {

using engine::core::GameObject;
using engine::core::Ref;
using engine::math::Vector2;
using Kestrune::UI::TabbedWindow::TabView;

namespace {

constexpr Vector2 CENTRE{0.5f, 0.5f};
constexpr Vector2 WINDOW_SIZE{960.0f, 1280.0f};

// A labelled volume slider, its whole 120-unit-high track taking presses and drags.
engine::ui::Slider& VolumeSlider(WidgetFactory& widgets, engine::core::Transform& page, const std::string& caption,
                                 float y) {
    widgets.Label(caption + " Caption", page, WidgetFactory::At(CENTRE, {760, 90}, {0, y + 110}), caption,
                  widgets.style().fontSizes.button, widgets.style().palette.textDark);
    engine::ui::Image& track = widgets.Picture(caption + " Slider", page, WidgetFactory::At(CENTRE, {760, 120}, {0, y}),
                                               widgets.style().palette.muted);
    GameObject& fillArea = widgets.Node("Fill Area", track.transform(), WidgetFactory::Stretched());
    engine::ui::Image& fill = widgets.Picture("Fill", fillArea.transform(), WidgetFactory::Stretched(),
                                              widgets.style().palette.accent, {}, false);
    GameObject& handleArea = widgets.Node("Handle Slide Area", track.transform(), WidgetFactory::Stretched());
    engine::ui::Image& handle = widgets.Picture("Handle", handleArea.transform(),
                                                {{0, 0}, {0, 1}, CENTRE, {120, 0}, {0, 0}}, widgets.style().palette.panel);
    auto& slider = track.gameObject().AddComponent<engine::ui::Slider>();
    slider.SetTargetGraphic(&handle);
    slider.SetFillRect(fill.rectTransform());
    slider.SetHandleRect(handle.rectTransform());
    slider.SetValueWithoutNotify(1.0f);
    return slider;
}

}  // namespace

SettingsWindow SettingsWindowBuilder::Build(engine::core::Scene& scene, engine::core::Transform& parent) {
    WidgetFactory widgets(scene);
    SettingsWindow settings;
    // A full-screen shade under the window keeps presses off the menu while it is open.
    engine::ui::Image& shade = widgets.Picture("Settings Window", parent, WidgetFactory::Stretched(),
                                               widgets.style().palette.backdrop);
    GameObject& window = shade.gameObject();
    window.SetActive(false);  // wired before it wakes; opened from the menu
    settings.window = Ref(&window);
    engine::ui::Image& frame = widgets.Picture("Window Frame", window.transform(),
                                               WidgetFactory::At(CENTRE, WINDOW_SIZE), widgets.style().palette.panel);
    engine::core::Transform& body = frame.transform();
    widgets.Label("Title", body, WidgetFactory::At({0.5f, 1.0f}, {600, 140}, {0, -100}), TITLE_TEXT,
                  widgets.style().fontSizes.heading, widgets.style().palette.textDark);
    auto close = widgets.Button("Close Button", body, {{1, 1}, {1, 1}, {1, 1}, {140, 140}, {-30, -30}}, CLOSE_TEXT,
                                widgets.style().palette.muted, widgets.style().palette.textLight, widgets.style().fontSizes.button);
    settings.closeButton = Ref(&close.button);

    auto& tabController = frame.gameObject().AddComponent<Kestrune::UI::TabbedWindow::TabController>();
    settings.tabController = Ref(&tabController);
    const std::string tabNames[] = {GAME_TAB_TEXT, SOUND_TAB_TEXT};
    std::vector<engine::core::Transform*> pages;
    for (int i = 0; i < 2; ++i) {
        const float x = i == 0 ? -225.0f : 225.0f;
        auto tab = widgets.Button(tabNames[i] + " Tab", body, WidgetFactory::At({0.5f, 1.0f}, {430, 140}, {x, -260}),
                                  tabNames[i], widgets.style().palette.secondary, widgets.style().palette.textLight,
                                  widgets.style().fontSizes.button);
        GameObject& page = widgets.Node(tabNames[i] + " Page", body,
                                        {{0, 0}, {1, 1}, CENTRE, {-80, -420}, {0, -170}});
        auto& view = tab.button.gameObject().AddComponent<TabView>();
        view.activeTabSprite = ACTIVE_TAB_SPRITE;
        view.inactiveTabSprite = INACTIVE_TAB_SPRITE;
        view.tabButton = Ref(&tab.image);
        view.tabContent = Ref(&page);
        view.SetActive(i == 0);
        tabController.tabs.push_back(Ref(&view));
        settings.tabs.push_back(Ref(&view));
        pages.push_back(&page.transform());
    }

    engine::core::Transform& gamePage = *pages[0];
    widgets.Label("Reroll Caption", gamePage, WidgetFactory::At(CENTRE, {760, 160}, {0, 200}),
                  "Tired of this road? Draw another one.", 44, widgets.style().palette.textDark, false);
    auto reroll = widgets.Button("Reroll Button", gamePage, WidgetFactory::At(CENTRE, {640, 180}, {0, 0}),
                                 REROLL_TEXT, widgets.style().palette.accent, widgets.style().palette.textLight, widgets.style().fontSizes.button);
    settings.rerollButton = Ref(&reroll.button);
    auto speed = widgets.Button("Speed Button", gamePage, WidgetFactory::At(CENTRE, {640, 150}, {0, -170}), SpeedText(1),
                                widgets.style().palette.secondary, widgets.style().palette.textLight, widgets.style().fontSizes.button);
    settings.speedButton = Ref(&speed.button);
    settings.speedLabel = Ref(&speed.label);
    auto rate = widgets.Button("Rate Button", gamePage, WidgetFactory::At(CENTRE, {360, 140}, {-200, -340}), RATE_TEXT,
                               widgets.style().palette.secondary, widgets.style().palette.textLight, 44);
    auto reset = widgets.Button("Reset Button", gamePage, WidgetFactory::At(CENTRE, {360, 140}, {200, -340}), RESET_TEXT,
                                widgets.style().palette.muted, widgets.style().palette.textLight, 44);
    settings.rateButton = Ref(&rate.button);
    settings.resetButton = Ref(&reset.button);
    auto& view = window.AddComponent<UI::View::SettingsWindowView>();
    view.rerollButton = settings.rerollButton;
    settings.view = Ref(&view);

    engine::core::Transform& soundPage = *pages[1];
    settings.musicSlider = Ref(&VolumeSlider(widgets, soundPage, MUSIC_TEXT, 180));
    settings.effectsSlider = Ref(&VolumeSlider(widgets, soundPage, EFFECTS_TEXT, -160));
    return settings;
}

std::string SettingsWindowBuilder::SpeedText(int speed) { return SPEED_PREFIX + std::to_string(speed) + "x"; }

void SettingsWindowBuilder::OpenWith(const SettingsWindow& settings, engine::ui::Button& opener,
                                     Kestrune::UI::PopUp::PopUpController& popUps) {
    Ref<Kestrune::UI::PopUp::PopUpController> controller(&popUps);
    Ref<GameObject> window = settings.window;
    auto toggle = [controller, window] {
        if (controller) controller->PopUpToggle(window.get());
    };
    opener.onClick.Subscribe(toggle);
    if (engine::ui::Button* close = settings.closeButton.get()) close->onClick.Subscribe(toggle);
}

}  // namespace Tarvix::App
