#include "app/scenes/ui/TermsScreenBuilder.h"

#include "app/scenes/ui/WidgetFactory.h"
#include "engine/ui/Toggle.h"

namespace Tarvix::App {

using engine::core::GameObject;
using engine::core::Ref;

namespace {

// A switch the width of the panel: its box on the left, its caption beside it; the whole row takes the press.
engine::ui::Toggle& Switch(WidgetFactory& widgets, engine::core::Transform& body, const std::string& caption, float y) {
    engine::ui::Image& row = widgets.Picture(caption + " Toggle", body, WidgetFactory::At({0.5f, 0.5f}, {820, 130}, {0, y}),
                                             widgets.style().palette.bar);
    engine::ui::Image& box = widgets.Picture("Box", row.transform(), WidgetFactory::At({0.0f, 0.5f}, {90, 90}, {75, 0}),
                                             widgets.style().palette.muted, {}, false);
    engine::ui::Image& check = widgets.Picture("Checkmark", box.transform(), WidgetFactory::At({0.5f, 0.5f}, {60, 60}),
                                               widgets.style().palette.accent, {}, false);
    widgets.Label("Caption", row.transform(), WidgetFactory::At({0.5f, 0.5f}, {620, 110}, {80, 0}), caption, 40,
                  widgets.style().palette.textLight, false);
    auto& toggle = row.gameObject().AddComponent<engine::ui::Toggle>();
    toggle.SetTargetGraphic(&box);
    toggle.SetGraphic(&check);
    toggle.SetIsOnWithoutNotify(false);
    return toggle;
}

}  // namespace

TermsScreen TermsScreenBuilder::Build(engine::core::Scene& scene, engine::core::Transform& parent) {
    WidgetFactory widgets(scene);
    TermsScreen terms;
    engine::ui::Image& shade = widgets.Picture("Terms Screen", parent, WidgetFactory::Stretched(), widgets.style().palette.backdrop);
    GameObject& root = shade.gameObject();
    root.SetActive(false);
    terms.root = Ref(&root);
    engine::ui::Image& panel = widgets.Panel("Terms Panel", root.transform(), WidgetFactory::At({0.5f, 0.5f}, {940, 1500}),
                                             widgets.style().palette.panel);
    engine::core::Transform& body = panel.transform();
    engine::ui::Image& header = widgets.Panel("Terms Header", body, WidgetFactory::TopBand(190.0f, 0.0f),
                                              widgets.style().palette.panelHeader, widgets.style().radii.panel, false);
    header.SetShadow({0, 0, 0, 0}, {0, 0}, 0);
    widgets.Label("Title", header.transform(), WidgetFactory::At({0.5f, 0.5f}, {840, 130}), "BEFORE YOU PLAY",
                  widgets.style().fontSizes.heading, widgets.style().palette.gold);
    auto& view = root.AddComponent<Kestrune::UI::TermsScreen::View::TermsScreenView>();
    view.termsOfServiceToggle = Ref(&Switch(widgets, body, "I accept the terms of service", 400));
    view.privacyPolicyToggle = Ref(&Switch(widgets, body, "I accept the privacy policy", 270));
    view.pushNotificationsToggle = Ref(&Switch(widgets, body, "Send me notifications", 120));
    view.ageToggle = Ref(&Switch(widgets, body, "I am 16 or older", -30));
    auto termsLink = widgets.Button("Terms Link", body, WidgetFactory::At({0.5f, 0.5f}, {390, 120}, {-210, -190}),
                                    "TERMS", widgets.style().palette.secondary, widgets.style().palette.textLight, 40);
    auto privacyLink = widgets.Button("Privacy Link", body, WidgetFactory::At({0.5f, 0.5f}, {390, 120}, {210, -190}),
                                      "PRIVACY", widgets.style().palette.secondary, widgets.style().palette.textLight, 40);
    auto acceptAll = widgets.Button("Accept All Button", body, WidgetFactory::At({0.5f, 0.0f}, {640, 150}, {0, 360}),
                                    ACCEPT_ALL_TEXT, widgets.style().palette.secondary, widgets.style().palette.textLight, widgets.style().fontSizes.button);
    auto start = widgets.Button("Start Button", body, WidgetFactory::At({0.5f, 0.0f}, {640, 170}, {0, 160}), START_TEXT,
                                widgets.style().palette.accent, widgets.style().palette.textLight, widgets.style().fontSizes.button);
    // Lies over the start button and keeps its presses until the three switches that matter are on.
    engine::ui::Image& cover = widgets.Picture("Start Button Cover", body, WidgetFactory::At({0.5f, 0.0f}, {640, 170}, {0, 160}),
                                               {0.62f, 0.64f, 0.68f, 0.85f},
                                               WidgetFactory::Rounded(widgets.style().radii.button));
    cover.SetType(engine::ui::Image::Type::Sliced);
    view.inactiveStartGameButton = Ref(&cover.gameObject());
    terms.view = Ref(&view);
    terms.acceptAllButton = Ref(&acceptAll.button);
    terms.startButton = Ref(&start.button);
    terms.termsLinkButton = Ref(&termsLink.button);
    terms.privacyLinkButton = Ref(&privacyLink.button);
    return terms;
}

}  // namespace Tarvix::App
