#pragma once

#include "engine/math/Color.h"
#include "tarvix/Accessibility/Enum/CueShape.h"

namespace Tarvix::Accessibility::Model {

// One coloured thing of the game with the cues that tell it apart where its colour cannot: a
// character shown beside it (a letter, or a mark such as "+") and a shape.
struct PaletteEntry {
    // A display colour, opaque.
    engine::math::Color color;
    char letter = ' ';
    Enum::CueShape shape = Enum::CueShape::Circle;
};

}  // namespace Tarvix::Accessibility::Model
