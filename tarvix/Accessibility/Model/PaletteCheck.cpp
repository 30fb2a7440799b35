/*
 * Compares the entries of a group pair by pair and reports a clash as two indexes into the span it
 * was given, the earlier one first. Repeated letters and shapes share one search that stops at its
 * first match. Colour distance needs the whole group measured for a vision before the closest pair
 * is known, and only then is it held against the minimum. No state is kept between calls.
 */
#include "tarvix/Accessibility/Model/PaletteCheck.h"

#include <limits>

namespace Tarvix::Accessibility::Model {

using Kestrune::Utilities::ColorVision;

namespace {

template <typename Same>
std::optional<PaletteCheck::Pair> FirstRepeated(std::span<const PaletteEntry> entries, Same same) {
    // Starting at 1 lets an empty or one-entry span fall through to nullopt. Letters A, C, C, A
    // give {1, 2}, because later = 2 is tried before later = 3 could give {0, 3}.
    for (std::size_t later = 1; later < entries.size(); ++later)
        for (std::size_t earlier = 0; earlier < later; ++earlier)
            if (same(entries[earlier], entries[later])) return PaletteCheck::Pair{earlier, later};
    return std::nullopt;
}

}  // namespace

bool PaletteCheck::IsCueCharacter(char c) { return c != '\0' && CUE_CHARACTERS.find(c) != std::string_view::npos; }

std::optional<PaletteCheck::Pair> PaletteCheck::RepeatedLetter(std::span<const PaletteEntry> entries) {
    return FirstRepeated(entries, [](const PaletteEntry& x, const PaletteEntry& y) { return x.letter == y.letter; });
}

std::optional<PaletteCheck::Pair> PaletteCheck::RepeatedShape(std::span<const PaletteEntry> entries) {
    return FirstRepeated(entries, [](const PaletteEntry& x, const PaletteEntry& y) { return x.shape == y.shape; });
}

PaletteCheck::TooClose PaletteCheck::Closest(std::span<const PaletteEntry> entries, ColorVision::Vision vision) {
    // Infinity lets the first finite difference win. With fewer than two entries it comes back
    // unchanged, so FirstTooClose reports nothing.
    TooClose closest{0, 0, vision, std::numeric_limits<double>::infinity()};
    for (std::size_t second = 1; second < entries.size(); ++second) {
        for (std::size_t first = 0; first < second; ++first) {
            const double difference = ColorVision::Difference(entries[first].color, entries[second].color, vision);
            // The strict comparison keeps the earlier pair on a tie.
            if (difference < closest.difference) closest = TooClose{first, second, vision, difference};
        }
    }
    return closest;
}

std::optional<PaletteCheck::TooClose> PaletteCheck::FirstTooClose(std::span<const PaletteEntry> entries,
                                                                  std::span<const ColorVision::Vision> visions) {
    for (ColorVision::Vision vision : visions) {
        TooClose closest = Closest(entries, vision);
        // A difference of exactly 15.0 passes.
        if (closest.difference < MIN_DIFFERENCE) return closest;
    }
    return std::nullopt;
}

}  // namespace Tarvix::Accessibility::Model
