#pragma once

#include <array>
#include <string_view>

#include "engine/math/Color.h"

namespace Kestrune::Utilities {

// How colours look to players with a colour-vision deficiency, and how far apart two colours look, so
// that a palette can be checked for colours that only some players can tell apart.
//
// Colours go in as display values, the sRGB-encoded channels that a colour picker gives and the
// interface writes to the screen. The simulation works in linear RGB: decode sRGB, apply the Machado,
// Oliveira and Fernandes (2009) matrix of the deficiency at full severity (the complete loss of one
// cone type: dichromacy), clamp to the displayable range and encode again. Distances are CIEDE2000
// between the CIE L*a*b* values (D65 white) of the two colours. Alpha plays no part.
// Computed in double precision: this is a check on content, not game arithmetic.
class ColorVision {
public:
    enum class Vision {
        Normal,
        // Red cones missing.
        Protanopia,
        // Green cones missing: the most common deficiency.
        Deuteranopia,
        // Blue cones missing.
        Tritanopia,
    };

    static constexpr std::array<Vision, 4> ALL_VISIONS = {Vision::Normal, Vision::Protanopia, Vision::Deuteranopia,
                                                          Vision::Tritanopia};

    struct Lab {
        double L = 0.0;
        double a = 0.0;
        double b = 0.0;
    };

    // "normal vision", "protanopia", "deuteranopia", "tritanopia".
    static std::string_view Name(Vision vision);

    // The colour as a player with that vision sees it, as a display colour; alpha is kept.
    static engine::math::Color Simulate(engine::math::Color color, Vision vision);
    static Lab ToLab(engine::math::Color color);
    // CIEDE2000 colour difference (Sharma, Wu and Dalal's formulation, all weights 1).
    static double DeltaE2000(const Lab& x, const Lab& y);
    // How different the two colours look with that vision.
    static double Difference(engine::math::Color x, engine::math::Color y, Vision vision);
};

}  // namespace Kestrune::Utilities
