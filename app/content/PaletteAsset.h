#pragma once

#include <filesystem>

#include "tarvix/Accessibility/Model/Palette.h"

namespace Tarvix::App {

// The interface palettes, from their data asset (ui/palettes.json in the assets folder): "default",
// the game's usual colours, and "colorBlindSafe", for players with a colour-vision deficiency. Each
// has the groups "damageTypes" (attack, fairy, fire, ice, lightning, poison, wind), "defences" (none,
// reduction, dodge, regeneration, shield) and "floatingNumbers" (normalHit, criticalHit, heal, miss);
// every entry is {"color": [r, g, b, 1], "letter": "F", "shape": "triangle"}.
//
// Besides the types and ranges, loading checks what makes a palette usable: within a group no two
// entries share a letter or a shape, and no two colours come closer than the least difference of
// PaletteCheck, in normal vision for the default palette and also under protanopia, deuteranopia and
// tritanopia for the safe one. A fault throws ContentError naming the file, the field and what is wrong.
class PaletteAsset {
public:
    static constexpr const char* ASSET_FILE = "ui/palettes.json";

    static PaletteAsset Load(const std::filesystem::path& file);
    // The shipped asset of the assets folder.
    static PaletteAsset LoadDefault();

    const Accessibility::Model::Palette& Default() const { return normal; }
    const Accessibility::Model::Palette& ColorBlindSafe() const { return safe; }

private:
    PaletteAsset(const Accessibility::Model::Palette& normal, const Accessibility::Model::Palette& safe)
        : normal(normal), safe(safe) {}

    Accessibility::Model::Palette normal;
    Accessibility::Model::Palette safe;
};

}  // namespace Tarvix::App
