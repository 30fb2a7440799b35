/*
 * Picks one of the palette's arrays by group and returns a view into it, valid while the palette
 * lives.
 */
#include "tarvix/Accessibility/Model/Palette.h"

namespace Tarvix::Accessibility::Model {

std::span<const PaletteEntry> Palette::Group(Enum::PaletteGroup group) const {
    switch (group) {
        case Enum::PaletteGroup::Defences: return defences_;
        case Enum::PaletteGroup::FloatingNumbers: return floatingNumbers_;
        case Enum::PaletteGroup::DamageTypes: break;
    }
    // DamageTypes leaves the switch by its break and ends here.
    return damageTypes_;
}

}  // namespace Tarvix::Accessibility::Model
