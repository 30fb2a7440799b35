#pragma once

namespace Tarvix::Accessibility::Enum {

// A shape drawn with an entry, so that it can be told apart without its colour.
enum class CueShape { Circle, Square, Triangle, Diamond, Star, Hexagon, Drop, Ring, Cross, Plus };

}  // namespace Tarvix::Accessibility::Enum
