/*
 * Assembles the settings window from WidgetFactory parts and hands back Refs to the parts that
 * later code drives. Build makes the shade, frame, header and four tabs with their pages, fills
 * the game and sound pages itself, and passes the road and access pages to two private methods
 * that write into the same SettingsWindow. The window is switched off before its contents are made
 * and is still off when Build returns. OpenWith comes after Build, because it subscribes to the
 * close button that Build stored. That toggle is the one click handler attached here; the other
 * buttons are only exposed through the struct.
 */
#include "app/scenes/ui/SettingsWindowBuilder.h"

#include "app/scenes/ui/WidgetFactory.h"
#include "engine/render/UiAtlas.h"
#include "kestrune/UI/SafeArea/Controller/SafeAreaController.h"

namespace Tarvix::App {

using engine::core::GameObject;
using engine::core::Ref;
using engine::math::Vector2;
using Kestrune::UI::TabbedWindow::TabView;

namespace {

constexpr Vector2 CENTRE{0.5f, 0.5f};
constexpr Vector2 WINDOW_SIZE{980.0f, 1360.0f};

// A labelled volume slider, its whole 120-unit-high track taking presses and drags.
engine::ui::Slider& VolumeSlider(WidgetFactory& widgets, engine::core::Transform& page, const std::string& caption,
                                 float y) {
    const StyleAsset& style = widgets.style();
    // The caption also picks the icon: MUSIC_TEXT gets the star and any other text the lightning,
    // so a third slider would share the lightning unless it gets a case here.
    widgets.Icon(caption + " Icon", page, WidgetFactory::At(CENTRE, {70, 70}, {-345, y + 110}),
                 caption == SettingsWindowBuilder::MUSIC_TEXT ? engine::render::UiAtlas::STAR : engine::render::UiAtlas::SKILL_LIGHTNING,
                 style.palette.secondary);
    widgets.Label(caption + " Caption", page, WidgetFactory::At(CENTRE, {600, 90}, {-5, y + 110}), caption, style.fontSizes.button,
                  style.palette.textDark)
        .SetAlignment(engine::ui::Text::Alignment::MiddleLeft);
    // The whole 140-unit-high strip takes presses and drags; the bar drawn in it is thinner.
    engine::ui::Image& track = widgets.Picture(caption + " Slider", page, WidgetFactory::At(CENTRE, {760, 140}, {0, y}),
                                               {1.0f, 1.0f, 1.0f, 0.0f});
    // The groove and the fill area below use the same rectangle, the track's full width and 44
    // units high on its middle line, so the fill lies exactly over the groove. Change both
    // together.
    engine::ui::Image& groove = widgets.Panel("Groove", track.transform(), {{0, 0.5f}, {1, 0.5f}, CENTRE, {0, 44}, {0, 0}},
                                              style.palette.panelInset, style.radii.chip, false);
    groove.SetShadow({0, 0, 0, 0}, {0, 0}, 0);
    GameObject& fillArea = widgets.Node("Fill Area", track.transform(), {{0, 0.5f}, {1, 0.5f}, CENTRE, {0, 44}, {0, 0}});
    engine::ui::Image& fill = widgets.Picture("Fill", fillArea.transform(), WidgetFactory::Stretched(), style.palette.accent,
                                              WidgetFactory::Rounded(style.radii.chip), false);
    fill.SetType(engine::ui::Image::Type::Sliced);
    // The handle's area is 60 units narrower than the 760-unit track: 700 units, starting 30 in
    // from each end. The handle in it is 112 wide and as high as the area less 28, so 140 - 28 =
    // 112 keeps it round. A new track height needs a new value in place of -28.
    GameObject& handleArea = widgets.Node("Handle Slide Area", track.transform(), {{0, 0}, {1, 1}, CENTRE, {-60, 0}, {0, 0}});
    // A white knob with a ring of the fill's darker shade.
    engine::ui::Image& handle = widgets.Picture("Handle", handleArea.transform(), {{0, 0}, {0, 1}, CENTRE, {112, -28}, {0, 0}},
                                                style.palette.accentDark, {engine::render::UiAtlas::CIRCLE, 128, 128});
    // 84 units across inside the 112-unit handle leaves a ring 14 units wide.
    widgets.Picture("Knob", handle.transform(), WidgetFactory::At(CENTRE, {84, 84}), {1.0f, 1.0f, 1.0f, 1.0f},
                    {engine::render::UiAtlas::CIRCLE, 128, 128}, false);
    // The slider sits on the track's object, not on the handle, which lets the wide transparent
    // strip take the input. It is added last because it needs the finished fill and handle.
    auto& slider = track.gameObject().AddComponent<engine::ui::Slider>();
    slider.SetTargetGraphic(&handle);
    slider.SetFillRect(fill.rectTransform());
    slider.SetHandleRect(handle.rectTransform());
    // Starts full without notifying listeners, so building the window does not count as a change
    // of volume.
    slider.SetValueWithoutNotify(1.0f);
    return slider;
}

}  // namespace

// Works from the outside in, since each widget needs its parent's transform: shade, safe area,
// frame, header, tabs, then the contents of the pages. The widgets belong to the scene; the
// returned struct only refers to them.
SettingsWindow SettingsWindowBuilder::Build(engine::core::Scene& scene, engine::core::Transform& parent) {
    WidgetFactory widgets(scene);
    const StyleAsset& style = widgets.style();
    SettingsWindow settings;
    // A full-screen shade under the window keeps presses off the menu while it is open.
    engine::ui::Image& shade = widgets.Picture("Settings Window", parent, WidgetFactory::Stretched(), style.palette.backdrop);
    GameObject& window = shade.gameObject();
    window.SetActive(false);  // wired before it wakes; opened from the menu
    settings.window = Ref(&window);
    GameObject& safe = widgets.Node("Settings Safe Area", window.transform(), WidgetFactory::Stretched());
    safe.AddComponent<Kestrune::UI::SafeArea::Controller::SafeAreaController>();
    engine::ui::Image& frame = widgets.Panel("Window Frame", safe.transform(), WidgetFactory::At(CENTRE, WINDOW_SIZE), style.palette.panel);
    engine::core::Transform& body = frame.transform();
    engine::ui::Image& header = widgets.Header("Header", body, 170.0f, style.palette.panelHeader);
    widgets.Icon("Title Icon", header.transform(), WidgetFactory::At({0.0f, 0.5f}, {90, 90}, {95, 0}), engine::render::UiAtlas::GEAR,
                 style.palette.gold);
    widgets.Label("Title", header.transform(), WidgetFactory::At(CENTRE, {560, 130}), TITLE_TEXT, style.fontSizes.heading,
                  style.palette.textLight);
    // The button is a square of the style's smallest touch target. Its caption is empty because an
    // icon half as wide is drawn on it instead.
    const float side = style.spacing.minTouchTarget;
    auto close = widgets.Button("Close Button", header.transform(), {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {side, side}, {-25, 0}}, "",
                                style.palette.danger, style.palette.textLight, style.fontSizes.button);
    widgets.Icon("Close Icon", close.image.transform(), WidgetFactory::At(CENTRE, {side * 0.5f, side * 0.5f}),
                 engine::render::UiAtlas::CLOSE, style.palette.textLight);
    settings.closeButton = Ref(&close.button);

    // The controller lives on the frame and learns of the tabs through its list, which the loop
    // below fills in the same order as settings.tabs, so an index means the same tab in both.
    auto& tabController = frame.gameObject().AddComponent<Kestrune::UI::TabbedWindow::TabController>();
    settings.tabController = Ref(&tabController);
    // This order decides which page is which: below, pages[0] is filled as the game page, 1 as
    // sound, 2 as road and 3 as access. Moving a name means moving those indexes too, and
    // TAB_COUNT must equal the number of names or the loop misses one or reads past the array.
    const std::string tabNames[] = {GAME_TAB_TEXT, SOUND_TAB_TEXT, ROAD_TAB_TEXT, ACCESS_TAB_TEXT};
    constexpr int TAB_COUNT = 4;
    constexpr float TAB_PITCH = 232.0f;
    std::vector<engine::core::Transform*> pages;
    for (int i = 0; i < TAB_COUNT; ++i) {
        // Centres the row on the frame: for four tabs x is (i - 1.5) * 232, giving -348, -116, 116
        // and 348. Each tab is 10 units narrower than the pitch, which is the gap between
        // neighbours.
        const float x = (static_cast<float>(i) - 0.5f * (TAB_COUNT - 1)) * TAB_PITCH;
        auto tab = widgets.Button(tabNames[i] + " Tab", body, WidgetFactory::At({0.5f, 1.0f}, {TAB_PITCH - 10.0f, 130}, {x, -265}), tabNames[i],
                                  style.palette.secondary, style.palette.textLight, style.fontSizes.button - 22);
        tab.image.SetShadow({0, 0, 0, 0}, {0, 0}, 0);
        // The page is the frame less 80 by 420, so 900 by 940, with its centre moved down 170. It
        // therefore begins 380 units below the frame's top, clear of the header and tabs, and ends
        // 40 above its bottom.
        GameObject& page = widgets.Node(tabNames[i] + " Page", body, {{0, 0}, {1, 1}, CENTRE, {-80, -420}, {0, -170}});
        auto& view = tab.button.gameObject().AddComponent<TabView>();
        view.activeTabSprite = ACTIVE_TAB_SPRITE;
        view.inactiveTabSprite = INACTIVE_TAB_SPRITE;
        // Despite its name this field takes the tab's image, not its Button component.
        view.tabButton = Ref(&tab.image);
        view.tabContent = Ref(&page);
        // Called once the view has its sprites, image and page. Only the first tab starts
        // selected.
        view.SetActive(i == 0);
        tabController.tabs.push_back(Ref(&view));
        settings.tabs.push_back(Ref(&view));
        pages.push_back(&page.transform());
    }

    engine::core::Transform& gamePage = *pages[0];
    widgets.Label("Reroll Caption", gamePage, WidgetFactory::At(CENTRE, {760, 110}, {0, 300}), "Tired of this road? Draw another one.",
                  style.fontSizes.body - 6, style.palette.textSoft, false);
    auto reroll = widgets.IconButton("Reroll Button", gamePage, WidgetFactory::At(CENTRE, {680, 170}, {0, 170}), REROLL_TEXT,
                                     engine::render::UiAtlas::REROLL, style.palette.accent, style.palette.textLight, style.fontSizes.button - 4);
    settings.rerollButton = Ref(&reroll.button);
    widgets.Label("Speed Caption", gamePage, WidgetFactory::At(CENTRE, {760, 90}, {0, 20}), "Game speed: press to change",
                  style.fontSizes.body - 6, style.palette.textSoft, false);
    // The label starts as "SPEED 1x" whatever speed is in force. Its Ref is kept below so that the
    // text can be replaced when the speed is known or changes.
    auto speed = widgets.IconButton("Speed Button", gamePage, WidgetFactory::At(CENTRE, {640, 150}, {0, -90}), SpeedText(1),
                                    engine::render::UiAtlas::SKILL_SPEED, style.palette.secondary, style.palette.textLight,
                                    style.fontSizes.button);
    settings.speedButton = Ref(&speed.button);
    settings.speedLabel = Ref(&speed.label);
    // This and the reset button are 400 wide with centres at -212 and 212, so they stand side by
    // side with 24 units between them.
    auto rate = widgets.Button("Rate Button", gamePage, WidgetFactory::At(CENTRE, {400, 140}, {-212, -300}), RATE_TEXT,
                               style.palette.secondary, style.palette.textLight, 44);
    auto reset = widgets.Button("Reset Button", gamePage, WidgetFactory::At(CENTRE, {400, 140}, {212, -300}), RESET_TEXT,
                                style.palette.danger, style.palette.textLight, 44);
    settings.rateButton = Ref(&rate.button);
    settings.resetButton = Ref(&reset.button);
    // Added after the reroll button exists, as the view is given that Ref here. The window is
    // still inactive at this point.
    auto& view = window.AddComponent<UI::View::SettingsWindowView>();
    view.rerollButton = settings.rerollButton;
    settings.view = Ref(&view);

    engine::core::Transform& soundPage = *pages[1];
    settings.musicSlider = Ref(&VolumeSlider(widgets, soundPage, MUSIC_TEXT, 200));
    settings.effectsSlider = Ref(&VolumeSlider(widgets, soundPage, EFFECTS_TEXT, -140));
    BuildRoadPage(widgets, *pages[2], settings);
    BuildAccessPage(widgets, *pages[3], settings);
    return settings;
}

// Stacks two groups down the page, the road's own code with its copy button and then the practice
// field with its button. The code, the copy note and the practice message start empty; their Refs
// are stored so that the texts can be set later.
void SettingsWindowBuilder::BuildRoadPage(WidgetFactory& widgets, engine::core::Transform& page, SettingsWindow& settings) {
    const StyleAsset& style = widgets.style();
    widgets.Label("Road Code Caption", page, WidgetFactory::At(CENTRE, {760, 80}, {0, 400}), "This road's code",
                  style.fontSizes.body - 6, style.palette.textSoft, false);
    engine::ui::Image& plate = widgets.Panel("Road Code Plate", page, WidgetFactory::At(CENTRE, {620, 130}, {0, 300}),
                                             style.palette.panelInset, style.radii.chip, false);
    plate.SetShadow({0, 0, 0, 0}, {0, 0}, 0);
    settings.roadCodeLabel = Ref(&widgets.Label("Road Code", plate.transform(), WidgetFactory::Stretched(), "", style.fontSizes.heading,
                                                style.palette.textDark));
    auto copy = widgets.Button("Copy Button", page, WidgetFactory::At(CENTRE, {340, 130}, {0, 160}), COPY_TEXT, style.palette.secondary,
                               style.palette.textLight, style.fontSizes.button);
    settings.copyButton = Ref(&copy.button);
    settings.copyNote = Ref(&widgets.Label("Copy Note", page, WidgetFactory::At(CENTRE, {500, 70}, {0, 70}), "", style.fontSizes.caption,
                                           style.palette.textSoft, false));
    widgets.Label("Practice Caption", page, WidgetFactory::At(CENTRE, {840, 80}, {0, -20}), "Practice a road: nothing spent or kept",
                  style.fontSizes.body - 6, style.palette.textSoft, false);
    engine::ui::Image& box = widgets.Panel("Practice Field", page, WidgetFactory::At(CENTRE, {620, 130}, {0, -120}), style.palette.panelInset,
                                           style.radii.chip);
    box.SetShadow({0, 0, 0, 0}, {0, 0}, 0);
    // The text is a child of the box and starts with the same placeholder that the field is given
    // below, so the box shows the prompt before anything is typed.
    engine::ui::Text& typed = widgets.Label("Practice Code", box.transform(), WidgetFactory::Stretched(), PRACTICE_PLACEHOLDER,
                                            style.fontSizes.button, style.palette.textDark);
    // The field goes on the box's own object and uses the box as its target graphic, while the
    // typed text appears in the child label.
    auto& field = box.gameObject().AddComponent<engine::ui::TextField>();
    field.label = Ref(&typed);
    field.placeholder = PRACTICE_PLACEHOLDER;
    // A code with its dashes and a few spaces is at most a dozen characters; room for some more mistakes.
    field.maxLength = 16;
    field.SetTargetGraphic(&box);
    settings.practiceField = Ref(&field);
    auto practice = widgets.IconButton("Practice Button", page, WidgetFactory::At(CENTRE, {560, 140}, {0, -270}), PRACTICE_TEXT,
                                       engine::render::UiAtlas::PLAY, style.palette.accent, style.palette.textLight, style.fontSizes.button);
    settings.practiceButton = Ref(&practice.button);
    // Drawn in the danger colour below the button, and blank until there is something to say.
    settings.practiceMessage = Ref(&widgets.Label("Practice Message", page, WidgetFactory::At(CENTRE, {840, 80}, {0, -390}), "",
                                                  style.fontSizes.caption, style.palette.danger, false));
}

void SettingsWindowBuilder::BuildAccessPage(WidgetFactory& widgets, engine::core::Transform& page, SettingsWindow& settings) {
    const StyleAsset& style = widgets.style();
    // One row of the page. The last two members are references to Refs inside the settings struct,
    // so filling a row fills the struct directly.
    struct Choice {
        const char* caption;
        const char* name;
        const char* icon;
        float y;
        engine::core::Ref<engine::ui::Button>& button;
        engine::core::Ref<engine::ui::Text>& label;
    };
    // Rows are 240 units apart, and each button sits 110 below its caption: the first has its
    // caption at 420 and its button at 310.
    const Choice choices[] = {
        {"Colours of the damage types", "Palette Button", engine::render::UiAtlas::STAR, 420, settings.paletteButton, settings.paletteLabel},
        {"Size of every text", "Text Size Button", engine::render::UiAtlas::GEAR, 180, settings.textSizeButton, settings.textSizeLabel},
        {"Turning, sliding and popping", "Motion Button", engine::render::UiAtlas::REROLL, -60, settings.motionButton, settings.motionLabel},
    };
    for (const Choice& c : choices) {
        widgets.Label(std::string(c.name) + " Caption", page, WidgetFactory::At(CENTRE, {800, 80}, {0, c.y}), c.caption,
                      style.fontSizes.body - 6, style.palette.textSoft, false);
        auto button = widgets.IconButton(c.name, page, WidgetFactory::At(CENTRE, {760, 140}, {0, c.y - 110}), "", c.icon,
                                         style.palette.secondary, style.palette.textLight, style.fontSizes.body);
        // Allowed although c is const, because the constness covers the reference member and not
        // the Ref it points to.
        c.button = Ref(&button.button);
        c.label = Ref(&button.label);
    }
    // Has to follow the loop, which is what sets these Refs; before it they are still empty. The
    // loop makes the buttons with blank texts, and the starting choices are written here.
    settings.paletteLabel->SetText(PALETTE_STANDARD_TEXT);
    settings.textSizeLabel->SetText(TextSizeText(100));
    settings.motionLabel->SetText(MOTION_FULL_TEXT);
    constexpr float CHIP = 96.0f, PITCH = 110.0f;
    for (int i = 0; i < PALETTE_CHIPS; ++i) {
        // With seven chips x is (i - 3) * 110, from -330 to 330, so 96-unit chips have 14 units
        // between them.
        const float x = (static_cast<float>(i) - 0.5f * (PALETTE_CHIPS - 1)) * PITCH;
        engine::ui::Image& chip = widgets.Picture("Palette Chip " + std::to_string(i + 1), page, WidgetFactory::At(CENTRE, {CHIP, CHIP}, {x, -330}),
                                                  style.palette.muted, {engine::render::UiAtlas::CIRCLE, 128, 128}, false);
        // One chip and one letter are added per pass, so the same index in both lists belongs to
        // the same circle. Chips start in the muted colour with no letter.
        settings.paletteChips.push_back(Ref(&chip));
        settings.paletteLetters.push_back(Ref(&widgets.Label("Palette Letter", chip.transform(), WidgetFactory::Stretched(), "",
                                                             style.fontSizes.caption, style.palette.textLight)));
    }
}

std::string SettingsWindowBuilder::SpeedText(int speed) { return SPEED_PREFIX + std::to_string(speed) + "x"; }

std::string SettingsWindowBuilder::TextSizeText(int percent) { return TEXT_SIZE_PREFIX + std::to_string(percent) + "%"; }

// The opener and the close button share one handler that toggles, so neither needs to know whether
// the window is open. Each call adds subscriptions and removes none, so call it once for each
// opener.
void SettingsWindowBuilder::OpenWith(const SettingsWindow& settings, engine::ui::Button& opener,
                                     Kestrune::UI::PopUp::PopUpController& popUps) {
    // The handler outlives this call, so it captures its own copies of the two Refs and not the
    // reference parameters.
    Ref<Kestrune::UI::PopUp::PopUpController> controller(&popUps);
    Ref<GameObject> window = settings.window;
    auto toggle = [controller, window] {
        // With an empty controller Ref a press does nothing.
        if (controller) controller->PopUpToggle(window.get());
    };
    opener.onClick.Subscribe(toggle);
    // A settings struct without a close button is accepted; only the opener is then subscribed.
    if (engine::ui::Button* close = settings.closeButton.get()) close->onClick.Subscribe(toggle);
}

}  // namespace Tarvix::App
