/*
 * Spreads the gold and ad groups over the shop's slots and passes a slot's click on through
 * OnCardBought. SetUpView fills the slots and connects their clicks, so it has to run first, and
 * again after the view has been disabled. UpdateView refreshes the slots without touching the
 * connections, and UpdateCurrentAttributes writes the summary lines separately.
 */
#include "tarvix/PassiveUpgrade/View/PassiveUpgradeView.h"

#include "engine/core/ReferenceMap.h"
#include "engine/ui/Text.h"

namespace Tarvix::PassiveUpgrade::View {

void PassiveUpgradeView::SetUpView(const std::vector<Group>& goldCards, const std::vector<Group>& adCards) {
    // A second set-up without the view going away in between starts clean: each slot reports a click once.
    slotSubscriptions_.Clear();
    engine::core::Ref<PassiveUpgradeView> self(this);
    auto wire = [&](PassiveUpgradeCardView& slot) {
        slotSubscriptions_.Add(slot.OnBuyButtonClick, [self](Group g) {
            // The view is looked up at click time, so a click that no longer finds it does
            // nothing.
            if (auto* v = self.get()) v->CardBought(std::move(g));
        });
    };
    for (std::size_t i = 0; i < goldCardsView.size(); ++i) {
        PassiveUpgradeCardView* slot = goldCardsView[i].get();
        // A slot without a group is left as it is, neither hidden nor cleared: with three slots
        // and two groups, the third keeps its earlier content.
        if (slot == nullptr || i >= goldCards.size() || !goldCards[i]) continue;
        slot->InitializeCard(goldCards[i]);
        // The slot's own drawing does not touch the price, so it has to be set here and again on
        // each update.
        slot->SetPurchaseValue(goldCards[i]->PurchaseValue());
        wire(*slot);
    }
    for (std::size_t i = 0; i < adCardsView.size(); ++i) {
        PassiveUpgradeCardView* slot = adCardsView[i].get();
        if (slot == nullptr || i >= adCards.size() || !adCards[i]) continue;
        slot->InitializeCard(adCards[i]);
        wire(*slot);
    }
}

// A slot that gets its first group here is drawn but not connected; connecting takes SetUpView.
void PassiveUpgradeView::UpdateView(const std::vector<Group>& goldCards, const std::vector<Group>& adCards) {
    for (std::size_t i = 0; i < goldCardsView.size(); ++i) {
        PassiveUpgradeCardView* slot = goldCardsView[i].get();
        if (slot == nullptr || i >= goldCards.size() || !goldCards[i]) continue;
        slot->UpdateCardView(goldCards[i]);
        slot->SetPurchaseValue(goldCards[i]->PurchaseValue());
    }
    for (std::size_t i = 0; i < adCardsView.size(); ++i) {
        PassiveUpgradeCardView* slot = adCardsView[i].get();
        if (slot == nullptr || i >= adCards.size() || !adCards[i]) continue;
        slot->UpdateCardView(adCards[i]);
    }
}

void PassiveUpgradeView::UpdateCurrentAttributes() {
    for (const TextPerAttribute& entry : attributeTexts) {
        engine::ui::Text* widget = entry.text ? entry.text->GetComponent<engine::ui::Text>() : nullptr;
        if (widget == nullptr) continue;
        widget->SetText(entry.Line());
    }
}

void PassiveUpgradeView::CardBought(Group cardsGroup) { OnCardBought.Invoke(std::move(cardsGroup)); }

void PassiveUpgradeView::OnDisable() {
    slotSubscriptions_.Clear();
    // This drops outside listeners too, so whoever listens to OnCardBought has to subscribe again
    // after the view was disabled.
    OnCardBought.RemoveAllListeners();
}

void PassiveUpgradeView::RemapReferences(const engine::core::ReferenceMap& map) {
    for (auto& slot : goldCardsView) map.Remap(slot);
    for (auto& slot : adCardsView) map.Remap(slot);
    for (auto& entry : attributeTexts) map.Remap(entry.text);
}

}  // namespace Tarvix::PassiveUpgrade::View
