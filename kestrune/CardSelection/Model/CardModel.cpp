/*
 * Keeps the pool as a list of pointers and draws a hand by shuffling a copy and cutting it to
 * length.
 */
#include "kestrune/CardSelection/Model/CardModel.h"

#include <algorithm>

#include "kestrune/Utilities/ListExtensions.h"

namespace Kestrune::CardSelection::Model {

using Interface::ICardContent;

void CardModel::AddCardContent(ICardContent* cardContent) { cardContents.push_back(cardContent); }

void CardModel::RemoveCardContent(ICardContent* cardContent) {
    auto it = std::find(cardContents.begin(), cardContents.end(), cardContent);
    if (it != cardContents.end()) cardContents.erase(it);
}

std::vector<ICardContent*> CardModel::GetRandomCardContents(int amount) const {
    std::vector<ICardContent*> drawn = cardContents;
    Utilities::ListExtensions::Shuffle(drawn);
    // With 5 cards, an amount of 3 keeps 3 and 9 keeps all 5; -1 becomes 0 before the unsigned
    // cast, which would otherwise make it huge.
    drawn.resize(std::min(drawn.size(), static_cast<std::size_t>(std::max(0, amount))));
    return drawn;
}

}  // namespace Kestrune::CardSelection::Model
