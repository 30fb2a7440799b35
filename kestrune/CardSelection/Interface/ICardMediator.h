#pragma once

#include <vector>

#include "kestrune/CardSelection/Interface/ICardContent.h"
#include "kestrune/CardSelection/Interface/ICardView.h"

namespace Kestrune::CardSelection::Interface {

// Decides what a chosen card does; the card module itself knows nothing of skills or attributes.
class ICardMediator {
public:
    virtual ~ICardMediator() = default;
    virtual void HandleCardSelection(ICardContent* selectedCard) = 0;
    virtual void AddCardViews(const std::vector<ICardView*>& cardViews) = 0;
};

}  // namespace Kestrune::CardSelection::Interface
