#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "kestrune/CardSelection/Interface/ICardMediator.h"
#include "kestrune/CardSelection/Interface/ICardView.h"
#include "kestrune/CardSelection/Model/CardModel.h"

namespace Kestrune::CardSelection::Controller {

// Fills the card views from a random draw of the pool and hands the chosen card to the mediator.
// The views and the mediator must outlive the controller's use of them.
class CardController {
public:
    explicit CardController(Interface::ICardMediator* cardMediator) : cardMediator(cardMediator) {}
    CardController(const CardController&) = delete;
    CardController& operator=(const CardController&) = delete;

    // The order of adding fixes which view shows which drawn card.
    void AddCardView(Interface::ICardView* cardView);
    // Draws `amount` cards and shows the i-th on the i-th view; views beyond the draw keep what they
    // showed. Views beyond the ones added are never asked for.
    void ShowCardContents(int amount);

    void AddCardContent(Interface::ICardContent* cardContent) { model.AddCardContent(cardContent); }
    void RemoveCardContent(Interface::ICardContent* cardContent) { model.RemoveCardContent(cardContent); }
    bool HasCardContents() const { return model.HasCardContents(); }
    void ClearCardContents() { model.ClearCardContents(); }

    const std::vector<Interface::ICardView*>& Views() const { return views; }
    const Model::CardModel& CardModel() const { return model; }

private:
    void HandleCardSelection(Interface::ICardContent* selectedCard);

    std::vector<Interface::ICardView*> views;
    Model::CardModel model;
    Interface::ICardMediator* cardMediator;
    engine::core::Subscriptions viewSubscriptions;
};

}  // namespace Kestrune::CardSelection::Controller
