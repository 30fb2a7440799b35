/*
 * Fills one card's widgets from a content and reports taps on it. SetCardContent keeps the
 * pointer, activates the object and passes through SetCardDetails to the tint and the pips; a tap
 * later sends that same pointer out through cardSelected. The content is not owned here, so it has
 * to outlive its time on the card.
 */
#include "tarvix/CardSelection/View/CardView.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/ReferenceMap.h"

namespace Tarvix::CardSelection::View {

void CardView::Awake() {
    cardButton = engine::core::Ref<engine::ui::Button>(GetComponent<engine::ui::Button>());
    cardImage = engine::core::Ref<engine::ui::Image>(GetComponent<engine::ui::Image>());
}

void CardView::OnEnable() {
    // Added at each enable and cleared in OnDisable, so a card shown again still answers a tap
    // once.
    if (auto* button = cardButton.get()) buttonClicks.Add(button->onClick, [this] { OnCardSelectedHandler(); });
}

void CardView::SetCardContent(ICardContent* content) {
    cardContent = content;
    gameObject().SetActive(true);
    SetCardDetails();
}

void CardView::DisableCard() { gameObject().SetActive(false); }

void CardView::SetCardDetails() {
    if (cardContent == nullptr) throw std::invalid_argument("Card content is null");
    if (auto* picture = image.get()) picture->SetSprite(cardContent->Sprite());
    if (auto* text = title.get()) text->SetText(cardContent->Title());
    if (auto* text = description.get()) text->SetText(cardContent->Description());
    const int level = cardContent->Level();
    // Checked before the level is used as an index: cast to size_t, a negative one would become a
    // huge position.
    if (level < 0) throw std::invalid_argument("Invalid level value");
    UpdateCardColorBasedOnLevel(level);
    SetLevelIndicator(level);
}

void CardView::UpdateCardColorBasedOnLevel(int level) {
    if (cardBackgroundColorByLevel.empty()) throw std::invalid_argument("Card background list is empty");
    const int last = static_cast<int>(cardBackgroundColorByLevel.size()) - 1;
    // Levels past the list keep its last colour: with three colours, level 5 uses index 2.
    if (auto* face = cardImage.get()) face->SetColor(cardBackgroundColorByLevel[static_cast<std::size_t>(std::min(level, last))]);
}

// With four pips, level 1 gives shown = 2, so pips 0 and 1 are filled and 2 and 3 empty; level 3
// or more gives 4, and all four take the maxed picture.
void CardView::SetLevelIndicator(int level) {
    if (levelIndicators.empty()) throw std::invalid_argument("Level indicators list is empty");
    const int last = static_cast<int>(levelIndicators.size()) - 1;
    // The level the card reaches when chosen.
    const int shown = std::min(level, last) + 1;
    for (std::size_t i = 0; i < levelIndicators.size(); ++i) {
        engine::ui::Image* pip = levelIndicators[i].get();
        // An unset pip is skipped but still counts as a position.
        if (pip == nullptr) continue;
        if (shown == MAXED_LEVEL_SHOWN) pip->SetSprite(levelIndicatorMaxed);
        else if (static_cast<int>(i) < shown) pip->SetSprite(levelIndicatorFilled);
        else pip->SetSprite(levelIndicatorEmpty);
    }
}

void CardView::OnCardSelectedHandler() {
    if (cardContent == nullptr) throw std::invalid_argument("Card content is null");
    cardSelected.Invoke(cardContent);
}

// The button and the face are left out because Awake takes them from the card's own object.
void CardView::RemapReferences(const engine::core::ReferenceMap& map) {
    map.Remap(image);
    map.Remap(title);
    map.Remap(description);
    for (auto& pip : levelIndicators) map.Remap(pip);
}

}  // namespace Tarvix::CardSelection::View
