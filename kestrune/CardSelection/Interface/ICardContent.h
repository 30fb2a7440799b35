#pragma once

#include <cstdint>
#include <string>

#include "engine/ui/Sprite.h"

namespace Kestrune::CardSelection::Interface {

// What a card shows: its picture, title and text, the level of what it improves (0: not owned yet) and
// whether choosing it can still raise anything.
class ICardContent {
public:
    virtual ~ICardContent() = default;
    virtual const engine::ui::Sprite& Sprite() const = 0;
    virtual const std::string& Title() const = 0;
    virtual const std::string& Description() const = 0;
    virtual std::int32_t Level() const = 0;
    virtual bool IsMaxLevel() const = 0;
};

}  // namespace Kestrune::CardSelection::Interface
