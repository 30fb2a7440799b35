/*
 * Lays out the card choice screen in code: a hidden full-screen backdrop with a caption, a row of
 * cards and a reroll button below it. `Build` makes the frame and calls `BuildCard` once for each
 * card; that helper creates the widgets and hands them to the card's view. Titles, descriptions
 * and pictures start empty, as placeholders for the card to be shown.
 */
#include "app/scenes/ui/CardScreenBuilder.h"

#include "app/scenes/ui/WidgetFactory.h"
#include "engine/render/UiAtlas.h"
#include "engine/ui/CanvasGroup.h"

namespace Tarvix::App {

using engine::core::GameObject;
using engine::core::Ref;
using engine::math::Color;
using engine::math::Vector2;

namespace {

constexpr Vector2 CENTRE{0.5f, 0.5f};
constexpr Vector2 CARD_SIZE{326.0f, 640.0f};
constexpr float CARD_GAP = 24.0f;

// Returns a reference to the view component on the card's face; the scene object owns it. `index`
// counts from 0 at the left, while the object names count from 1.
CardSelection::View::CardView& BuildCard(WidgetFactory& widgets, engine::core::Transform& row, int index) {
    const StyleAsset& style = widgets.style();
    // Steps of 326 + 24 = 350 around the middle card put the cards at -350, 0 and 350. The 1.0 is
    // the middle index of three cards, so another `CARD_COUNT` needs another offset. Together they
    // span 1026 of the row's 1080.
    const float x = (static_cast<float>(index) - 1.0f) * (CARD_SIZE.x + CARD_GAP);
    // Starts in the first level's colour, so the palette's `cardLevels` must not be empty.
    engine::ui::Image& face = widgets.Panel("Card " + std::to_string(index + 1), row, WidgetFactory::At(CENTRE, CARD_SIZE, {x, 0}),
                                            style.palette.cardLevels.front(), style.radii.panel);
    auto& button = face.gameObject().AddComponent<engine::ui::Button>();
    // The face is both the button's target graphic and the parent of the rest, so the whole card
    // is the thing to press.
    button.SetTargetGraphic(&face);
    engine::core::Transform& card = face.transform();
    engine::ui::Image& disc = widgets.Picture("Picture Disc", card, WidgetFactory::At({0.5f, 1.0f}, {200, 200}, {0, -140}),
                                              style.palette.secondary, {engine::render::UiAtlas::CIRCLE, 128, 128}, false);
    (void)disc;
    // Created after the disc and at the same place, so the picture is drawn on top of it with a
    // rim of the disc left around.
    engine::ui::Image& picture = widgets.Picture("Picture", card, WidgetFactory::At({0.5f, 1.0f}, {130, 130}, {0, -140}),
                                                 style.palette.textLight, {}, false);
    picture.SetPreserveAspect(true);
    engine::ui::Text& title = widgets.Label("Title", card, WidgetFactory::At(CENTRE, {300, 100}, {0, 20}), "", 40,
                                            style.palette.textDark);
    engine::ui::Text& text = widgets.Label("Description", card, WidgetFactory::At(CENTRE, {290, 190}, {0, -130}), "", 30,
                                           style.palette.textSoft, false);
    auto& view = face.gameObject().AddComponent<CardSelection::View::CardView>();
    view.cardBackgroundColorByLevel = style.palette.cardLevels;
    view.levelIndicatorEmpty = CardScreenBuilder::PIP_EMPTY;
    view.levelIndicatorFilled = CardScreenBuilder::PIP_FILLED;
    view.levelIndicatorMaxed = CardScreenBuilder::PIP_MAXED;
    view.image = Ref(&picture);
    view.title = Ref(&title);
    view.description = Ref(&text);
    for (int pip = 0; pip < CardScreenBuilder::PIP_COUNT; ++pip) {
        // Pips stand 64 apart around the centre, at -96, -32, 32 and 96, which leaves 12 between
        // their 52 wide pictures. The 1.5 is half of 4 - 1 and has to change with `PIP_COUNT`.
        const float px = (static_cast<float>(pip) - 1.5f) * 64.0f;
        engine::ui::Image& indicator = widgets.Picture("Pip " + std::to_string(pip + 1), card,
                                                       WidgetFactory::At({0.5f, 0.0f}, {52, 52}, {px, 60}),
                                                       style.palette.accent, CardScreenBuilder::PIP_EMPTY, false);
        // Pushed from left to right, so a position in the list is also the pip's place on the
        // card.
        view.levelIndicators.push_back(Ref(&indicator));
    }
    return view;
}

}  // namespace

CardScreen CardScreenBuilder::Build(engine::core::Scene& scene, engine::core::Transform& parent) {
    WidgetFactory widgets(scene);
    CardScreen screen;
    // Covers the whole screen and takes every press, so touches meant for the field never reach it while a
    // hand is open.
    engine::ui::Image& backdrop = widgets.Picture("Card Screen", parent, WidgetFactory::Stretched(), widgets.style().palette.backdrop);
    GameObject& root = backdrop.gameObject();
    // Hidden before the cards are added, so their views get their references while the screen is
    // still inactive.
    root.SetActive(false);
    screen.background = Ref(&root);
    widgets.Label("Caption", root.transform(), WidgetFactory::At(CENTRE, {900, 140}, {0, 540}), CAPTION_TEXT,
                  widgets.style().fontSizes.heading, widgets.style().palette.gold);
    // The row reaches from 400 down to -240. That clears the caption, which ends at 470, and the
    // reroll button, which begins at -295.
    GameObject& row = widgets.Node("Cards", root.transform(), WidgetFactory::At(CENTRE, {1080, CARD_SIZE.y}, {0, 80}));
    for (int i = 0; i < CARD_COUNT; ++i) screen.cardViews.push_back(Ref(&BuildCard(widgets, row.transform(), i)));
    auto reroll = widgets.IconButton("Reroll Button", root.transform(), WidgetFactory::At(CENTRE, {620, 170}, {0, -380}), REROLL_TEXT,
                                     engine::render::UiAtlas::REROLL, widgets.style().palette.video, widgets.style().palette.textLight,
                                     widgets.style().fontSizes.button - 12);
    reroll.button.gameObject().AddComponent<engine::ui::CanvasGroup>();
    screen.rerollButton = Ref(&reroll.button);
    return screen;
}

}  // namespace Tarvix::App
