#pragma once

namespace Tarvix::Accessibility::Enum {

// The sets of entries that the player must tell apart from one another: two entries of one group can
// be on screen together and mean different things.
enum class PaletteGroup { DamageTypes, Defences, FloatingNumbers };

}  // namespace Tarvix::Accessibility::Enum
