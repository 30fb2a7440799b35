#include "kestrune/CardSelection/Controller/CardController.h"

#include <algorithm>

namespace Kestrune::CardSelection::Controller {

using Interface::ICardContent;
using Interface::ICardView;

void CardController::AddCardView(ICardView* cardView) {
    if (cardView == nullptr) return;
    viewSubscriptions.Add(cardView->OnCardSelected(), [this](ICardContent* card) { HandleCardSelection(card); });
    views.push_back(cardView);
}

void CardController::ShowCardContents(int amount) {
    std::vector<ICardContent*> drawn = model.GetRandomCardContents(amount);
    // A hand larger than the row of views shows what fits instead of reaching past the last view.
    std::size_t shown = std::min(drawn.size(), views.size());
    for (std::size_t i = 0; i < shown; ++i) views[i]->SetCardContent(drawn[i]);
}

void CardController::HandleCardSelection(ICardContent* selectedCard) {
    if (cardMediator != nullptr) cardMediator->HandleCardSelection(selectedCard);
}

}  // namespace Kestrune::CardSelection::Controller
