/*
 * Fills one shop slot from a purchase group and passes a click on its button on together with that
 * group. InitializeCard draws the slot and connects the button, while UpdateCardView only redraws
 * and leaves the connection alone. Both replace cardsGroup, which is read at click time, so a
 * click carries the group set last.
 */
#include "tarvix/PassiveUpgrade/View/PassiveUpgradeCardView.h"

#include "engine/core/ReferenceMap.h"

namespace Tarvix::PassiveUpgrade::View {

namespace {
std::string ReplaceAll(std::string text, const std::string& what, const std::string& with) {
    // The search resumes behind the inserted text, so a replacement that itself contains the
    // searched text is not replaced again. The searched text must not be empty.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}
}  // namespace

void PassiveUpgradeCardView::InitializeCard(Group group) {
    UpdateCardView(group);
    // One subscription per slot, however often it is initialised: one click buys once.
    buttonSubscription_.Clear();
    if (cardButton) {
        engine::core::Ref<PassiveUpgradeCardView> self(this);
        buttonSubscription_.Add(cardButton->onClick, [self] {
            if (auto* v = self.get()) v->BuyUpgrade();
        });
    }
    SetBuyButtonAlpha();
}

void PassiveUpgradeCardView::UpdateCardView(Group group) {
    cardsGroup = std::move(group);
    if (cardsGroup) SetUpCardGroupView(*cardsGroup);
    SetBuyButtonAlpha();
}

void PassiveUpgradeCardView::SetUpCardGroupView(const Model::PassiveUpgradeGroupModel& group) {
    // Shows the level the next purchase reaches: a group at level 4 reads "Lv. 5".
    if (level) level->SetText("Lv. " + std::to_string(group.GroupLevel() + 1));
    // Without a current card the picture, title and description keep what they showed before.
    if (const Model::PassiveUpgradeBase* card = group.GetCurrentCard()) SetUpCardView(*card);
}

void PassiveUpgradeCardView::SetUpCardView(const Model::PassiveUpgradeBase& card) {
    if (image) image->SetSprite(card.icon);
    if (title) title->SetText(card.skillName);
    if (description) description->SetText(ReplaceAll(card.description, "[value]", card.FormattedAttributeValue()));
}

void PassiveUpgradeCardView::SetPurchaseValue(int value) {
    if (goldValue) goldValue->SetText(std::to_string(value));
}

void PassiveUpgradeCardView::SetBuyButtonAlpha() {
    if (!cardButton || !cardsGroup) return;
    engine::ui::Image* buttonImage = cardButton->gameObject().GetComponent<engine::ui::Image>();
    if (buttonImage == nullptr) return;
    // Starts from the image's present colour so that only the alpha changes.
    engine::math::Color color = buttonImage->color();
    color.a = cardsGroup->IsInvalidPurchase() ? DIMMED_ALPHA : 1.0f;
    buttonImage->SetColor(color);
}

void PassiveUpgradeCardView::BuyUpgrade() { OnBuyButtonClick.Invoke(cardsGroup); }

// Enabling the slot again does not reconnect the button; InitializeCard has to run first.
void PassiveUpgradeCardView::OnDisable() { buttonSubscription_.Clear(); }

void PassiveUpgradeCardView::RemapReferences(const engine::core::ReferenceMap& map) {
    map.Remap(title);
    map.Remap(description);
    map.Remap(level);
    map.Remap(image);
    map.Remap(cardButton);
    map.Remap(goldValue);
}

}  // namespace Tarvix::PassiveUpgrade::View
