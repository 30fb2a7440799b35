#pragma once

#include <vector>

#include "kestrune/CardSelection/Interface/ICardContent.h"

namespace Kestrune::CardSelection::Model {

// The pool of card contents a hand is drawn from. The same content may be in it twice.
class CardModel {
public:
    void AddCardContent(Interface::ICardContent* cardContent);
    // Removes the first occurrence; a content that is not in the pool changes nothing.
    void RemoveCardContent(Interface::ICardContent* cardContent);
    bool HasCardContents() const { return !cardContents.empty(); }
    // At most `amount` contents without repetition, in the order of a shuffled copy of the pool (the
    // shared list shuffle, on the shared generator); the pool itself stays as it is.
    std::vector<Interface::ICardContent*> GetRandomCardContents(int amount) const;
    void ClearCardContents() { cardContents.clear(); }

    const std::vector<Interface::ICardContent*>& CardContents() const { return cardContents; }

private:
    std::vector<Interface::ICardContent*> cardContents;
};

}  // namespace Kestrune::CardSelection::Model
