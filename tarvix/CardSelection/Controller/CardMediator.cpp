/*
 * Turns a tapped card into its effect. HandleCardSelection closes the open hand through
 * DisableCardViews, applies the card to the skills or the in-run attributes, and then lets the
 * manager open the next waiting hand. The manager and the background are looked up through their
 * Refs at each use, so one that is gone is skipped.
 */
#include "tarvix/CardSelection/Controller/CardMediator.h"

#include "tarvix/CardSelection/Controller/CardManager.h"
#include "tarvix/Player/Attributes/Model/AttributeBase.h"
#include "tarvix/Player/Attributes/Model/TemporaryAttributes.h"
#include "tarvix/Player/Controller/SkillController.h"
#include "tarvix/Player/Skill/Model/SkillBase.h"

namespace Tarvix::CardSelection::Controller {

using Player::Attributes::Model::AttributeBase;
using Player::Attributes::Model::TemporaryAttributes;
using Player::Controller::SkillController;
using Player::Skill::Model::SkillBase;

CardMediator::CardMediator(CardManager& manager, engine::core::Ref<engine::core::GameObject> backgroundObject)
    : cardManager(manager), background(std::move(backgroundObject)) {}

void CardMediator::AddCardViews(const std::vector<ICardView*>& views) {
    // Views are appended, not replaced, and held as plain pointers that this class does not own.
    cardViews.insert(cardViews.end(), views.begin(), views.end());
}

void CardMediator::DisableCardViews() {
    for (ICardView* view : cardViews) view->DisableCard();
    if (engine::core::GameObject* panel = background.get()) panel->SetActive(false);
    if (CardManager* manager = cardManager.get()) manager->EndChoice();
}

void CardMediator::HandleCardSelection(ICardContent* selectedCard) {
    CardManager* manager = cardManager.get();
    if (manager == nullptr) return;
    // A second tap in the same frame, or one after the stage ended, must not apply a card of a closed hand.
    if (!manager->IsChoosing()) return;
    // Closing comes before ShowPendingCards: the other way round, it would hide the cards of the
    // hand just opened.
    DisableCardViews();
    ApplyCard(selectedCard);
    // The level is read after ApplyCard, so a card that reaches its top level by this very choice
    // is out of the pool before the next waiting hand opens.
    if (selectedCard != nullptr && selectedCard->IsMaxLevel()) manager->RemoveCardContent(selectedCard);
    manager->ShowPendingCards();
}

void CardMediator::ApplyCard(ICardContent* selectedCard) const {
    CardManager* manager = cardManager.get();
    if (selectedCard == nullptr || manager == nullptr) return;
    if (auto* skill = dynamic_cast<SkillBase*>(selectedCard)) {
        SkillController* skills = SkillController::Instance(*manager);
        if (skills == nullptr) return;
        // The upgrade takes the controller's own handle, not the card's plain pointer; when
        // FindSkill has none, nothing is applied.
        if (SkillController::SkillPtr owned = manager->FindSkill(*skills, *skill)) skills->UpgradeOrAddSkill(owned);
        return;
    }
    if (dynamic_cast<AttributeBase*>(selectedCard) != nullptr) {
        if (TemporaryAttributes* attributes = TemporaryAttributes::Instance(*manager))
            attributes->LevelUpAttribute(selectedCard);
    }
}

}  // namespace Tarvix::CardSelection::Controller
