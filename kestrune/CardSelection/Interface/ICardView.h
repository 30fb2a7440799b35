#pragma once

#include "engine/core/Event.h"
#include "kestrune/CardSelection/Interface/ICardContent.h"

namespace Kestrune::CardSelection::Interface {

// One card on screen: shows a content, hides, and reports the content it showed when chosen.
class ICardView {
public:
    virtual ~ICardView() = default;
    virtual engine::core::Event<ICardContent*>& OnCardSelected() = 0;
    virtual void SetCardContent(ICardContent* cardContent) = 0;
    virtual void DisableCard() = 0;
};

}  // namespace Kestrune::CardSelection::Interface
