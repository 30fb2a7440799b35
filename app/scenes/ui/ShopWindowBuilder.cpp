#include "app/scenes/ui/ShopWindowBuilder.h"

#include "app/scenes/ui/WidgetFactory.h"

namespace Tarvix::App {

using engine::core::GameObject;
using engine::core::Ref;
using engine::math::Vector2;
using PassiveUpgrade::View::PassiveUpgradeCardView;

namespace {

constexpr Vector2 CENTRE{0.5f, 0.5f};
constexpr Vector2 WINDOW_SIZE{1040.0f, 1760.0f};
constexpr int COLUMNS = 3;
constexpr Vector2 SLOT_SIZE{320.0f, 260.0f};
constexpr float SLOT_GAP = 15.0f;

PassiveUpgradeCardView& BuildSlot(WidgetFactory& widgets, engine::core::Transform& grid, int index, bool ad) {
    const int column = index % COLUMNS;
    const int row = index / COLUMNS;
    const Vector2 at{(static_cast<float>(column) - 1.0f) * (SLOT_SIZE.x + SLOT_GAP),
                     -SLOT_SIZE.y * 0.5f - static_cast<float>(row) * (SLOT_SIZE.y + SLOT_GAP)};
    engine::ui::Image& frame = widgets.Picture((ad ? "Ad Slot " : "Gold Slot ") + std::to_string(index + 1), grid,
                                               WidgetFactory::At({0.5f, 1.0f}, SLOT_SIZE, at), widgets.style().palette.bar, {}, false);
    engine::core::Transform& slot = frame.transform();
    auto& view = frame.gameObject().AddComponent<PassiveUpgradeCardView>();
    view.image = Ref(&widgets.Picture("Icon", slot, WidgetFactory::At({0.0f, 1.0f}, {70, 70}, {45, -45}),
                                      widgets.style().palette.textLight, {}, false));
    view.title = Ref(&widgets.Label("Title", slot, WidgetFactory::At({0.5f, 1.0f}, {210, 60}, {40, -35}), "", 30,
                                    widgets.style().palette.textLight));
    view.level = Ref(&widgets.Label("Level", slot, WidgetFactory::At({0.5f, 1.0f}, {210, 36}, {40, -85}), "", 26,
                                    widgets.style().palette.gold));
    view.description = Ref(&widgets.Label("Description", slot, WidgetFactory::At({0.5f, 1.0f}, {300, 40}, {0, -128}), "", 22,
                                          widgets.style().palette.muted, false));
    auto buy = widgets.Button("Buy Button", slot, WidgetFactory::At({0.5f, 0.0f}, {290, 120}, {0, 70}),
                              ad ? ShopWindowBuilder::AD_PRICE_TEXT : "0", ad ? widgets.style().palette.secondary : widgets.style().palette.accent,
                              widgets.style().palette.textLight, 40);
    view.cardButton = Ref(&buy.button);
    if (!ad) view.goldValue = Ref(&buy.label);
    return view;
}

}  // namespace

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
    window.SetActive(false);
    shop.window = Ref(&window);
    engine::ui::Image& frame = widgets.Picture("Window Frame", window.transform(), WidgetFactory::At(CENTRE, WINDOW_SIZE),
                                               widgets.style().palette.panel);
    engine::core::Transform& body = frame.transform();
    widgets.Label("Title", body, WidgetFactory::At({0.5f, 1.0f}, {600, 120}, {0, -80}), TITLE_TEXT,
                  widgets.style().fontSizes.heading, widgets.style().palette.textDark);
    auto close = widgets.Button("Close Button", body, {{1, 1}, {1, 1}, {1, 1}, {140, 140}, {-20, -20}}, CLOSE_TEXT,
                                widgets.style().palette.muted, widgets.style().palette.textLight, widgets.style().fontSizes.button);
    shop.closeButton = Ref(&close.button);

    auto& view = window.AddComponent<PassiveUpgrade::View::PassiveUpgradeView>();
    GameObject& grid = widgets.Node("Slots", body, {{0, 1}, {1, 1}, {0.5f, 1.0f}, {0, 1360}, {0, -170}});
    for (int i = 0; i < goldSlots; ++i) view.goldCardsView.push_back(Ref(&BuildSlot(widgets, grid.transform(), i, false)));
    for (int i = 0; i < adSlots; ++i)
        view.adCardsView.push_back(Ref(&BuildSlot(widgets, grid.transform(), goldSlots + i, true)));

    GameObject& summary = widgets.Node("Summary", body, {{0, 0}, {1, 0}, {0.5f, 0.0f}, {-40, 180}, {0, 20}});
    const auto& lines = SummaryLines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const float x = (static_cast<float>(i % 3) - 1.0f) * 330.0f;
        const float y = 160.0f - 40.0f * static_cast<float>(i / 3);
        engine::ui::Text& text = widgets.Label(lines[i].name + " Line", summary.transform(),
                                               WidgetFactory::At({0.5f, 0.0f}, {320, 40}, {x, y}), lines[i].name + " ( )",
                                               24, widgets.style().palette.textDark, false);
        PassiveUpgrade::View::TextPerAttribute entry;
        entry.attributeName = lines[i].name;
        for (std::size_t c = 0; c < cards.size() && c < attributes.size(); ++c) {
            if (!lines[i].flatAttribute.empty() && attributes[c] == lines[i].flatAttribute)
                entry.attributeValueGroup.push_back(cards[c]);
            if (attributes[c] == lines[i].percentageAttribute) entry.attributePercentageGroup.push_back(cards[c]);
        }
        entry.text = Ref(&text.gameObject());
        view.attributeTexts.push_back(std::move(entry));
    }
    shop.view = Ref(&view);
    return shop;
}

}  // namespace Tarvix::App
