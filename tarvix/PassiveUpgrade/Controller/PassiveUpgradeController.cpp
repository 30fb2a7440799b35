/*
 * Restores card levels from the player record, sorts the card groups into gold and ad lists for
 * the view, and carries out purchases. A purchase notes its card in cardBought, takes the gold or
 * waits for a video's reward, then raises OnPassiveUpgradeUnlock. The handler added in OnEnable
 * upgrades that card, saves the levels and refreshes the view, so the card must be noted before
 * the event is raised.
 */
#include "tarvix/PassiveUpgrade/Controller/PassiveUpgradeController.h"

#include "engine/core/Log.h"
#include "engine/core/ReferenceMap.h"
#include "tarvix/Ad/Controller/TarvixAdController.h"

namespace Tarvix::PassiveUpgrade::Controller {

using engine::core::Ref;
using Tarvix::PlayerData::Model::SavedLevel;

void PassiveUpgradeController::OnEnable() {
    Ref<PassiveUpgradeController> self(this);
    subscriptions_.Add(OnPassiveUpgradeUnlock, [self] {
        if (auto* c = self.get()) c->UnlockPassiveUpgrade();
    });
    if (cloudSaveController)
        subscriptions_.Add(cloudSaveController->OnDataReceivedEvent, [self] {
            if (auto* c = self.get()) c->UpdateCardsData();
        });
    // Before the restore the cards hold their authored levels, which must never reach the record.
    if (restored_) StorePassiveUpgradeLevels();
}

void PassiveUpgradeController::OnDisable() {
    subscriptions_.Clear();
    viewSubscription_.Clear();
}

// Counts as stage 1 while the record or its game model is absent.
int PassiveUpgradeController::Stage() const {
    return playerData && playerData->GameModel() ? playerData->GameModel()->Stage() : 1;
}

// Replaces the whole saved list. Levels are stored with their card ids, so restoring them does not
// depend on the order of the cards.
void PassiveUpgradeController::StorePassiveUpgradeLevels() {
    if (!playerData) return;
    std::vector<SavedLevel> levels;
    for (const Card& card : passiveUpgrades)
        if (card) levels.emplace_back(card->cardLevel, card->CardId());
    playerData->SetSavedUpgradeLevels(std::move(levels));
}

// The first saved entry with a card's id wins, and a card without an entry keeps its level. An
// empty list still counts as restored, since a new player has nothing saved; a missing record does
// not.
void PassiveUpgradeController::UpdatePassiveUpgradeLevels() {
    if (!playerData) return;
    const std::vector<SavedLevel>& saved = playerData->SavedUpgradeLevels();
    for (const Card& card : passiveUpgrades) {
        if (!card || saved.empty()) continue;
        for (const SavedLevel& entry : saved) {
            if (entry.cardId != card->CardId()) continue;
            card->cardLevel = entry.level;
            break;
        }
    }
    restored_ = true;
}

// A group priced at 0 or less goes to the ad list, one priced at 150 to the gold list. Groups are
// appended in their cardsGroups order, so callers pass in empty lists.
void PassiveUpgradeController::ValidateAndSplit(std::vector<Group>& gold, std::vector<Group>& ad) {
    const int stage = Stage();
    const int goldCount = playerData ? playerData->GoldCount() : 0;
    for (const Group& group : cardsGroups) {
        if (!group) continue;
        group->ValidateCardPurchase(stage, goldCount);
        (group->PurchaseValue() <= 0 ? ad : gold).push_back(group);
    }
}

// Levels are restored and groups checked even when there is no view to show them.
void PassiveUpgradeController::UpdateCardsData() {
    UpdatePassiveUpgradeLevels();
    std::vector<Group> gold, ad;
    ValidateAndSplit(gold, ad);
    if (!view) return;
    view->SetUpView(gold, ad);
    // Replaced, not added: every run of the set-up leaves one subscription, so one click buys once.
    viewSubscription_.Clear();
    Ref<PassiveUpgradeController> self(this);
    viewSubscription_.Add(view->OnCardBought, [self](Group group) {
        if (auto* c = self.get()) c->BuyPassiveUpgrade(group);
    });
}

// Finds the shared pointer that already owns the card. Wrapping the raw pointer in a new one would
// create a second owner and delete the card twice. A null or unknown card gives null.
PassiveUpgradeController::Card PassiveUpgradeController::Owning(const Model::PassiveUpgradeBase* card) const {
    for (const Card& c : passiveUpgrades)
        if (c.get() == card) return c;
    for (const Group& g : cardsGroups)
        if (g)
            for (const Card& c : g->cardsGroup)
                if (c.get() == card) return c;
    return nullptr;
}

// A showRewardedVideo function, when set, takes the place of the ad controller. With neither
// available the result is false and the reward is never run.
bool PassiveUpgradeController::ShowVideo(std::function<void()> onReward) {
    if (showRewardedVideo) return showRewardedVideo(std::move(onReward));
    auto* ads = Tarvix::Ad::Controller::TarvixAdController::Instance(*this);
    return ads != nullptr && ads->ShowRewardedVideo(std::move(onReward));
}

void PassiveUpgradeController::BuyPassiveUpgrade(const Group& cardGroupBought) {
    if (!cardGroupBought || !playerData) return;
    const int stage = Stage();
    // Checked again at the click, because the stage or the gold may have changed since the view
    // was filled.
    cardGroupBought->ValidateCardPurchase(stage, playerData->GoldCount());
    if (cardGroupBought->IsInvalidPurchase()) return;
    Card card = Owning(cardGroupBought->GetCurrentCard());
    if (!card) {
        engine::core::Log::Error("A passive upgrade group has no card for its level {}; nothing is bought.",
                                 cardGroupBought->GroupLevel());
        return;
    }
    cardGroupBought->SetPurchaseStage(stage);
    cardBought = card;
    if (cardGroupBought->PurchaseValue() <= 0) {
        Ref<PassiveUpgradeController> self(this);
        // Held weakly, so a pending video does not keep the card alive. If the card is gone by the
        // time of the reward, UnlockPassiveUpgrade finds nothing to raise.
        std::weak_ptr<Model::PassiveUpgradeBase> watchedFor = card;
        // The reward raises the card this video was watched for, whatever was bought meanwhile.
        ShowVideo([self, watchedFor] {
            auto* c = self.get();
            if (c == nullptr) return;
            c->cardBought = watchedFor;
            c->OnPassiveUpgradeAdPurchase.Invoke();
            c->OnPassiveUpgradeUnlock.Invoke();
        });
        return;
    }
    // The gold is taken before the unlock event because its handler checks the groups against what
    // is left: 500 gold less a price of 150 means they are checked against 350.
    playerData->GoldCountField() = playerData->GoldCount() - cardGroupBought->PurchaseValue();
    playerData->OnChange.Invoke();
    OnPassiveUpgradeGoldPurchase.Invoke();
    OnPassiveUpgradeUnlock.Invoke();
}

// cardBought is not cleared here, so the event must be raised only once for each purchase.
void PassiveUpgradeController::UnlockPassiveUpgrade() {
    Card card = cardBought.lock();
    if (!card) return;
    card->UseUpgrade(Stage());
    StorePassiveUpgradeLevels();
    std::vector<Group> gold, ad;
    ValidateAndSplit(gold, ad);
    if (view) view->UpdateView(gold, ad);
}

void PassiveUpgradeController::UpdateCurrentAttributes() {
    if (view) view->UpdateCurrentAttributes();
}

// Sets the cards and the record to 0 together. These zeros are now the player's real levels, so
// restored_ is set and OnEnable may store them. The view is not refreshed here.
void PassiveUpgradeController::ResetSavedLevels() {
    std::vector<SavedLevel> levels;
    for (const Card& card : passiveUpgrades) {
        if (!card) continue;
        card->cardLevel = 0;
        levels.emplace_back(0, card->CardId());
    }
    restored_ = true;
    if (playerData) playerData->SetSavedUpgradeLevels(std::move(levels));
}

void PassiveUpgradeController::RemapReferences(const engine::core::ReferenceMap& map) {
    map.Remap(view);
    map.Remap(cloudSaveController);
}

}  // namespace Tarvix::PassiveUpgrade::Controller
