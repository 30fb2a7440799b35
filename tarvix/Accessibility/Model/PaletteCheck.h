#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "kestrune/Utilities/ColorVision.h"
#include "tarvix/Accessibility/Model/PaletteEntry.h"

namespace Tarvix::Accessibility::Model {

// What makes the entries of one palette group usable: colours that stay apart and cues that differ.
class PaletteCheck {
public:
    // The least CIEDE2000 difference between two entries of a group. About 1 is the smallest step
    // anyone notices between two large patches side by side, and about 5 reads as clearly different
    // when the two are compared. A floating number is small, lasts half a second and is seen on its own
    // against the ground, so it has to be recognised rather than compared, and small fields lose much of
    // their colour difference (blue against yellow most): the bar is three times that clear step.
    static constexpr double MIN_DIFFERENCE = 15.0;

    // Characters a cue may be: capitals except B, G, I, O, Q, S and Z, which read as 8, 6, 1, 0, 0, 5 and 2
    // beside a number, and a few marks.
    static constexpr std::string_view CUE_CHARACTERS = "ACDEFHJKLMNPRTUVWXY+-!?*";

    struct Pair {
        std::size_t first = 0;
        std::size_t second = 0;
    };

    struct TooClose {
        std::size_t first = 0;
        std::size_t second = 0;
        Kestrune::Utilities::ColorVision::Vision vision = Kestrune::Utilities::ColorVision::Vision::Normal;
        double difference = 0.0;
    };

    static bool IsCueCharacter(char c);
    // The first pair, taken in order of its later entry, with the same letter (or the same shape).
    static std::optional<Pair> RepeatedLetter(std::span<const PaletteEntry> entries);
    static std::optional<Pair> RepeatedShape(std::span<const PaletteEntry> entries);
    // The two entries that look most alike with that vision; a group has at least two entries.
    static TooClose Closest(std::span<const PaletteEntry> entries, Kestrune::Utilities::ColorVision::Vision vision);
    // The closest pair under the first of `visions` that brings two entries nearer than MIN_DIFFERENCE.
    static std::optional<TooClose> FirstTooClose(std::span<const PaletteEntry> entries,
                                                 std::span<const Kestrune::Utilities::ColorVision::Vision> visions);
};

}  // namespace Tarvix::Accessibility::Model
