#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "kestrune/CardSelection/Interface/ICardMediator.h"

namespace Tarvix::CardSelection::Controller {

class CardManager;

// What a chosen card does: closes the hand and resumes play, then adds or raises the skill or raises the
// in-run attribute, and takes a card that has reached its top level out of the pool.
class CardMediator : public Kestrune::CardSelection::Interface::ICardMediator {
public:
    using ICardContent = Kestrune::CardSelection::Interface::ICardContent;
    using ICardView = Kestrune::CardSelection::Interface::ICardView;

    CardMediator(CardManager& cardManager, engine::core::Ref<engine::core::GameObject> background);

    void HandleCardSelection(ICardContent* selectedCard) override;
    void AddCardViews(const std::vector<ICardView*>& views) override;
    // Every card and the background hidden, play resumed.
    void DisableCardViews();

    const std::vector<ICardView*>& CardViews() const { return cardViews; }

private:
    void ApplyCard(ICardContent* selectedCard) const;

    std::vector<ICardView*> cardViews;
    const engine::core::Ref<CardManager> cardManager;
    const engine::core::Ref<engine::core::GameObject> background;
};

}  // namespace Tarvix::CardSelection::Controller
