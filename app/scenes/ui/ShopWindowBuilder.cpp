/*
 * Assembles the upgrade shop: a shaded window with a header, a grid of purchase slots three
 * across, and a summary panel at the bottom. Build makes the window inactive, then has BuildSlot
 * create a card view for each slot and collects these in the window's PassiveUpgradeView. It then
 * sorts the caller's cards into the summary lines by comparing attribute names with those in
 * SummaryLines. Prices, titles, levels and icons are left as blanks or placeholders, reached
 * through the Refs stored in the views.
 */
#include "app/scenes/ui/ShopWindowBuilder.h"

#include "app/scenes/ui/WidgetFactory.h"
#include "engine/render/UiAtlas.h"
#include "kestrune/UI/SafeArea/Controller/SafeAreaController.h"

namespace Tarvix::App {

using engine::core::GameObject;
using engine::core::Ref;
using engine::math::Vector2;
using PassiveUpgrade::View::PassiveUpgradeCardView;

namespace {

constexpr Vector2 CENTRE{0.5f, 0.5f};
constexpr float WINDOW_WIDTH = 1020.0f;
// Kept free above and below the window, inside the safe area.
constexpr float WINDOW_MARGIN = 30.0f;
constexpr int COLUMNS = 3;
// Three slots and two gaps take 3 * 312 + 2 * 16 = 968 units, which leaves 26 on either side of
// the 1020-unit window. Check this sum when changing a width or the column count.
constexpr Vector2 SLOT_SIZE{312.0f, 230.0f};
constexpr float SLOT_GAP = 16.0f;
constexpr float HEADER_HEIGHT = 170.0f;

// Makes one slot at its place in the grid and returns the view that sits on the slot's frame. The
// index counts gold and ad slots together, so it gives both the position and the number in the
// name.
PassiveUpgradeCardView& BuildSlot(WidgetFactory& widgets, engine::core::Transform& grid, int index, bool ad) {
    const StyleAsset& style = widgets.style();
    const int column = index % COLUMNS;
    const int row = index / COLUMNS;
    // Measured from the grid's top centre. Index 5 is column 2, row 1: x is 1 * 328 and y is -115
    // - 246 = -361. The 1.0f is the middle one of three columns and must change along with
    // COLUMNS.
    const Vector2 at{(static_cast<float>(column) - 1.0f) * (SLOT_SIZE.x + SLOT_GAP),
                     -SLOT_SIZE.y * 0.5f - static_cast<float>(row) * (SLOT_SIZE.y + SLOT_GAP)};
    engine::ui::Image& frame = widgets.Panel((ad ? "Ad Slot " : "Gold Slot ") + std::to_string(index + 1), grid,
                                             WidgetFactory::At({0.5f, 1.0f}, SLOT_SIZE, at), {1.0f, 1.0f, 1.0f, 1.0f},
                                             style.radii.button, false);
    engine::core::Transform& slot = frame.transform();
    auto& view = frame.gameObject().AddComponent<PassiveUpgradeCardView>();
    widgets.Panel("Icon Disc", slot, WidgetFactory::At({0.0f, 1.0f}, {84, 84}, {56, -52}), ad ? style.palette.video : style.palette.secondary,
                  style.radii.button, false)
        .SetShadow({0, 0, 0, 0}, {0, 0}, 0);
    engine::ui::Image& icon = widgets.Picture("Icon", slot, WidgetFactory::At({0.0f, 1.0f}, {62, 62}, {56, -52}),
                                              style.palette.textLight, {}, false);
    // The sprite is empty for now; whatever shape it gets later is fitted into the 62-unit square
    // without being stretched.
    icon.SetPreserveAspect(true);
    view.image = Ref(&icon);
    view.title = Ref(&widgets.Label("Title", slot, {{0, 1}, {1, 1}, {0.0f, 1.0f}, {-124, 66}, {108, -8}}, "", 28,
                                    style.palette.textDark));
    view.level = Ref(&widgets.Label("Level", slot, {{0, 1}, {1, 1}, {0.0f, 1.0f}, {-124, 32}, {108, -74}}, "", 26,
                                    style.palette.accentDark));
    // The texts and the button are packed tightly: this line covers 108 to 140 units below the
    // slot's top, and the button begins at 230 - 86 = 144. A taller line or button would overlap.
    view.description = Ref(&widgets.Label("Description", slot, {{0, 1}, {1, 1}, {0.5f, 1.0f}, {-24, 32}, {0, -108}}, "", 24,
                                          style.palette.textSoft, false));
    auto buy = ad ? widgets.Button("Buy Button", slot, {{0, 0}, {1, 0}, {0.5f, 0.0f}, {-24, 76}, {0, 10}},
                                   ShopWindowBuilder::AD_PRICE_TEXT, style.palette.video, style.palette.textLight, 34)
                  : widgets.IconButton("Buy Button", slot, {{0, 0}, {1, 0}, {0.5f, 0.0f}, {-24, 76}, {0, 10}}, "0",
                                       engine::render::UiAtlas::COIN, style.palette.accent, style.palette.textLight, 40);
    view.cardButton = Ref(&buy.button);
    // Only a gold slot exposes its button's label as the price. An ad slot keeps its fixed text
    // and leaves goldValue unset.
    if (!ad) {
        view.goldValue = Ref(&buy.label);
        widgets.Pop(buy.label);
    }
    return view;
}

}  // namespace

// Built on the first call and shared from then on. The order here is the order on screen, and an
// empty flat attribute means the line has only a percentage part.
const std::vector<ShopWindowBuilder::SummaryLine>& ShopWindowBuilder::SummaryLines() {
    static const std::vector<SummaryLine> lines = {
        {"Attack", "attack", "attackPercentage"},       {"Magic", "magic", "magicPercentage"},
        {"Attack speed", "", "attackSpeedPercentage"},  {"Critical rate", "", "criticalRate"},
        {"Critical damage", "", "criticalDamage"},      {"Final damage", "", "finalDamagePercentage"},
        {"Fairy", "fairyDamage", "fairyDamagePercentage"}, {"Lightning", "lightningDamage", "lightningDamagePercentage"},
        {"Wind", "windDamage", "windDamagePercentage"}, {"Ice", "iceDamage", "iceDamagePercentage"},
        {"Poison", "poisonDamage", "poisonDamagePercentage"}, {"Fire", "fireDamage", "fireDamagePercentage"},
    };
    return lines;
}

ShopWindow ShopWindowBuilder::Build(engine::core::Scene& scene, engine::core::Transform& parent, int goldSlots, int adSlots,
                                    const std::vector<Card>& cards, const std::vector<std::string>& attributes) {
    WidgetFactory widgets(scene);
    ShopWindow shop;
    engine::ui::Image& shade = widgets.Picture("Shop Window", parent, WidgetFactory::Stretched(), widgets.style().palette.backdrop);
    GameObject& window = shade.gameObject();
    // Switched off before the views are added, because their fields are filled in only afterwards.
    // It stays off on return.
    window.SetActive(false);
    shop.window = Ref(&window);
    const StyleAsset& style = widgets.style();
    GameObject& safe = widgets.Node("Shop Safe Area", window.transform(), WidgetFactory::Stretched());
    safe.AddComponent<Kestrune::UI::SafeArea::Controller::SafeAreaController>();
    // As tall as the safe area leaves, so a phone with a notch keeps the close button clear of it.
    engine::ui::Image& frame = widgets.Panel("Window Frame", safe.transform(),
                                             {{0, 0}, {1, 1}, CENTRE, {-(1080.0f - WINDOW_WIDTH), -2 * WINDOW_MARGIN}, {0, 0}},
                                             style.palette.panel);
    engine::core::Transform& body = frame.transform();
    engine::ui::Image& header = widgets.Header("Header", body, HEADER_HEIGHT, style.palette.panelHeader);
    widgets.Icon("Title Icon", header.transform(), WidgetFactory::At({0.0f, 0.5f}, {90, 90}, {100, 0}), engine::render::UiAtlas::UPGRADE,
                 style.palette.gold);
    widgets.Label("Title", header.transform(), WidgetFactory::At({0.5f, 0.5f}, {600, 120}, {0, 0}), TITLE_TEXT, style.fontSizes.heading,
                  style.palette.textLight);
    const float side = style.spacing.minTouchTarget;
    auto close = widgets.Button("Close Button", header.transform(), {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {side, side}, {-25, 0}}, "",
                                style.palette.danger, style.palette.textLight, style.fontSizes.button);
    widgets.Icon("Close Icon", close.image.transform(), WidgetFactory::At(CENTRE, {side * 0.5f, side * 0.5f}), engine::render::UiAtlas::CLOSE,
                 style.palette.textLight);
    shop.closeButton = Ref(&close.button);

    auto& view = window.AddComponent<PassiveUpgrade::View::PassiveUpgradeView>();
    // Starts 24 units below the header. Five rows need 5 * 230 + 4 * 16 = 1214 of the 1360 units,
    // while a sixth would end at 1460, so fifteen slots is the most that fits.
    GameObject& grid = widgets.Node("Slots", body, {{0, 1}, {1, 1}, {0.5f, 1.0f}, {0, 1360}, {0, -HEADER_HEIGHT - 24}});
    for (int i = 0; i < goldSlots; ++i) view.goldCardsView.push_back(Ref(&BuildSlot(widgets, grid.transform(), i, false)));
    // Ad slots carry on from the last gold index without starting a new row: after four gold slots
    // the first ad slot is index 4, the middle of the second row.
    for (int i = 0; i < adSlots; ++i)
        view.adCardsView.push_back(Ref(&BuildSlot(widgets, grid.transform(), goldSlots + i, true)));

    engine::ui::Image& summaryPanel = widgets.Panel("Summary", body, {{0, 0}, {1, 0}, {0.5f, 0.0f}, {-40, 230}, {0, 20}},
                                                    style.palette.panelInset, style.radii.button, false);
    summaryPanel.SetShadow({0, 0, 0, 0}, {0, 0}, 0);
    GameObject& summary = summaryPanel.gameObject();
    widgets.Label("Summary Title", summary.transform(), {{0, 1}, {1, 1}, {0.5f, 1.0f}, {0, 44}, {0, -8}}, SUMMARY_TEXT, 30,
                  style.palette.textDark);
    const auto& lines = SummaryLines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const float x = (static_cast<float>(i % 3) - 1.0f) * 330.0f;
        const float y = 150.0f - 40.0f * static_cast<float>(i / 3);
        engine::ui::Text& text = widgets.Label(lines[i].name + " Line", summary.transform(),
                                               WidgetFactory::At({0.5f, 0.0f}, {320, 40}, {x, y}), lines[i].name + " ( )",
                                               24, style.palette.textDark, false);
        PassiveUpgrade::View::TextPerAttribute entry;
        entry.attributeName = lines[i].name;
        // Stops at the shorter list, so a card without an attribute name, or a name without a
        // card, is left out.
        for (std::size_t c = 0; c < cards.size() && c < attributes.size(); ++c) {
            // The empty check keeps a card with a blank attribute name from matching a line that
            // has no flat part.
            if (!lines[i].flatAttribute.empty() && attributes[c] == lines[i].flatAttribute)
                entry.attributeValueGroup.push_back(cards[c]);
            if (attributes[c] == lines[i].percentageAttribute) entry.attributePercentageGroup.push_back(cards[c]);
        }
        // Refers to the text's game object, not to the Text component.
        entry.text = Ref(&text.gameObject());
        // Moves the entry away, so it has to come after the groups and the text are set.
        view.attributeTexts.push_back(std::move(entry));
    }
    shop.view = Ref(&view);
    return shop;
}

}  // namespace Tarvix::App
