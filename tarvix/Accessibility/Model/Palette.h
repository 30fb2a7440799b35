#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "tarvix/Accessibility/Enum/DamageKind.h"
#include "tarvix/Accessibility/Enum/DefenceKind.h"
#include "tarvix/Accessibility/Enum/FloatingNumberKind.h"
#include "tarvix/Accessibility/Enum/PaletteGroup.h"
#include "tarvix/Accessibility/Model/PaletteEntry.h"

namespace Tarvix::Accessibility::Model {

// The colours and cues of everything whose colour carries meaning in play: the damage types, the
// defences (and no defence) and the floating numbers. The game ships a default palette and a
// colour-blind-safe one; the views read whichever the player chose.
class Palette {
public:
    static constexpr std::size_t DAMAGE_KINDS = 7;
    static constexpr std::size_t DEFENCE_KINDS = 5;
    static constexpr std::size_t FLOATING_NUMBER_KINDS = 4;

    using DamageTypes = std::array<PaletteEntry, DAMAGE_KINDS>;
    using Defences = std::array<PaletteEntry, DEFENCE_KINDS>;
    using FloatingNumbers = std::array<PaletteEntry, FLOATING_NUMBER_KINDS>;

    // Each array in the order of its enumeration.
    Palette(const DamageTypes& damageTypes, const Defences& defences, const FloatingNumbers& floatingNumbers)
        : damageTypes_(damageTypes), defences_(defences), floatingNumbers_(floatingNumbers) {}

    const PaletteEntry& DamageType(Enum::DamageKind kind) const { return damageTypes_[static_cast<std::size_t>(kind)]; }
    const PaletteEntry& Defence(Enum::DefenceKind kind) const { return defences_[static_cast<std::size_t>(kind)]; }
    const PaletteEntry& FloatingNumber(Enum::FloatingNumberKind kind) const {
        return floatingNumbers_[static_cast<std::size_t>(kind)];
    }
    // The entries of a group in the order of its enumeration.
    std::span<const PaletteEntry> Group(Enum::PaletteGroup group) const;

private:
    DamageTypes damageTypes_;
    Defences defences_;
    FloatingNumbers floatingNumbers_;
};

}  // namespace Tarvix::Accessibility::Model
