/*
 * Assembles the consent screen as a hidden tree of widgets under a given parent and hands back
 * references to the parts that other code has to drive. Build works from the outside in: a
 * full-size shade as root, a centred panel on it, then the header, switches, links and buttons as
 * children of the panel. One helper makes the four switches, so they differ only in caption and
 * height. The references go into a view component on the root and into the returned struct. No
 * press handlers are attached here, and the root stays inactive until a caller activates it.
 */
#include "app/scenes/ui/TermsScreenBuilder.h"

#include "app/scenes/ui/WidgetFactory.h"
#include "engine/render/UiAtlas.h"
#include "engine/ui/Toggle.h"

namespace Tarvix::App {

using engine::core::GameObject;
using engine::core::Ref;

namespace {

// A switch the width of the panel: its box on the left, its caption beside it; the whole row takes the press.
engine::ui::Toggle& Switch(WidgetFactory& widgets, engine::core::Transform& body, const std::string& caption, float y) {
    const StyleAsset& style = widgets.style();
    // Rows are placed by their centre, measured from the middle of the panel. Build passes 420,
    // 270, 120 and -30, a step of 150, so rows 130 high leave a gap of 20 between them. The
    // caption also names the row's object, so changing the wording changes that name too.
    engine::ui::Image& row = widgets.Panel(caption + " Toggle", body, WidgetFactory::At({0.5f, 0.5f}, {820, 130}, {0, y}),
                                           style.palette.panelInset, style.radii.button);
    // Panel always adds the style's drop shadow; clearing it here leaves the row flat, so that
    // only the box stands out.
    row.SetShadow({0, 0, 0, 0}, {0, 0}, 0);
    // The box is centred 75 from the row's left edge and is 90 wide, so it spans 30 to 120. It
    // passes false for touches so that a press on it falls through to the row, which carries the
    // toggle.
    engine::ui::Image& box = widgets.Panel("Box", row.transform(), WidgetFactory::At({0.0f, 0.5f}, {90, 90}, {75, 0}),
                                           {1.0f, 1.0f, 1.0f, 1.0f}, style.radii.chip, false);
    box.SetShadow({0, 0, 0, 0.18f}, {0, -4}, 8);
    engine::ui::Image& check = widgets.Icon("Checkmark", box.transform(), WidgetFactory::At({0.5f, 0.5f}, {70, 70}),
                                            engine::render::UiAtlas::CHECK, style.palette.video);
    // With anchors at both ends of the row, the size is a difference from the row's width: 820 -
    // 170 gives a caption 650 wide. It starts at 145, clear of the box, and ends 25 before the
    // right edge.
    widgets.Label("Caption", row.transform(), {{0, 0}, {1, 1}, {0.0f, 0.5f}, {-170, 0}, {145, 0}}, caption, 40, style.palette.textDark,
                  false)
        .SetAlignment(engine::ui::Text::Alignment::MiddleLeft);
    auto& toggle = row.gameObject().AddComponent<engine::ui::Toggle>();
    // The row receives the press, but the box is the graphic that reacts to it, while the check
    // mark is the one tied to the on state.
    toggle.SetTargetGraphic(&box);
    toggle.SetGraphic(&check);
    // Each switch starts off, so nothing counts as accepted before the player acts. Setting it
    // without notification keeps this first value from looking like a player's choice.
    toggle.SetIsOnWithoutNotify(false);
    return toggle;
}

}  // namespace

TermsScreen TermsScreenBuilder::Build(engine::core::Scene& scene, engine::core::Transform& parent) {
    WidgetFactory widgets(scene);
    TermsScreen terms;
    engine::ui::Image& shade = widgets.Picture("Terms Screen", parent, WidgetFactory::Stretched(), widgets.style().palette.backdrop);
    GameObject& root = shade.gameObject();
    // Switched off before any child is added, so the half-built screen is never active.
    root.SetActive(false);
    terms.root = Ref(&root);
    engine::ui::Image& panel = widgets.Panel("Terms Panel", root.transform(), WidgetFactory::At({0.5f, 0.5f}, {940, 1500}),
                                             widgets.style().palette.panel);
    engine::core::Transform& body = panel.transform();
    engine::ui::Image& header = widgets.Header("Terms Header", body, 190.0f, widgets.style().palette.panelHeader);
    widgets.Label("Title", header.transform(), WidgetFactory::At({0.5f, 0.5f}, {840, 130}), "BEFORE YOU PLAY",
                  widgets.style().fontSizes.heading, widgets.style().palette.gold);
    // The view sits on the root, so it shares the root's inactive state; its switch fields are
    // filled in before the screen is returned.
    auto& view = root.AddComponent<Kestrune::UI::TermsScreen::View::TermsScreenView>();
    view.termsOfServiceToggle = Ref(&Switch(widgets, body, "I accept the terms of service", 420));
    view.privacyPolicyToggle = Ref(&Switch(widgets, body, "I accept the privacy policy", 270));
    view.pushNotificationsToggle = Ref(&Switch(widgets, body, "Send me notifications", 120));
    view.ageToggle = Ref(&Switch(widgets, body, "I am 16 or older", -30));
    auto termsLink = widgets.Button("Terms Link", body, WidgetFactory::At({0.5f, 0.5f}, {390, 120}, {-210, -190}),
                                    "TERMS", widgets.style().palette.secondary, widgets.style().palette.textLight, 40);
    auto privacyLink = widgets.Button("Privacy Link", body, WidgetFactory::At({0.5f, 0.5f}, {390, 120}, {210, -190}),
                                      "PRIVACY", widgets.style().palette.secondary, widgets.style().palette.textLight, 40);
    // Both large buttons hang from the panel's bottom edge. This one spans 285 to 435 above it and
    // the start button 75 to 245, which leaves 40 between them.
    auto acceptAll = widgets.Button("Accept All Button", body, WidgetFactory::At({0.5f, 0.0f}, {640, 150}, {0, 360}),
                                    ACCEPT_ALL_TEXT, widgets.style().palette.secondary, widgets.style().palette.textLight, widgets.style().fontSizes.button);
    auto start = widgets.Button("Start Button", body, WidgetFactory::At({0.5f, 0.0f}, {640, 170}, {0, 160}), START_TEXT,
                                widgets.style().palette.accent, widgets.style().palette.textLight, widgets.style().fontSizes.button);
    // Lies over the start button and keeps its presses until the three switches that matter are on.
    engine::ui::Image& cover = widgets.Picture("Start Button Cover", body, WidgetFactory::At({0.5f, 0.0f}, {640, 170}, {0, 160}),
                                               {0.62f, 0.64f, 0.68f, 0.85f},
                                               WidgetFactory::Rounded(widgets.style().radii.button));
    // Sliced drawing keeps the sprite's corners at their own radius instead of stretching them
    // over 640 by 170. The cover repeats the start button's layout and radius, so a change to one
    // has to be made to the other.
    cover.SetType(engine::ui::Image::Type::Sliced);
    // The view is given the cover's object rather than the button: the start button is released by
    // hiding the cover, and it is not disabled here.
    view.inactiveStartGameButton = Ref(&cover.gameObject());
    terms.view = Ref(&view);
    terms.acceptAllButton = Ref(&acceptAll.button);
    terms.startButton = Ref(&start.button);
    terms.termsLinkButton = Ref(&termsLink.button);
    terms.privacyLinkButton = Ref(&privacyLink.button);
    return terms;
}

}  // namespace Tarvix::App
