#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Tarvix::Path::Model {

// The short code of a road: eight characters that a player can read off the screen, type in and
// share. Seven payload characters hold the 32-bit seed (every int32, negatives and both extremes
// included) and the eighth is a check character, so that a code with one wrong character or two
// neighbouring characters swapped is refused instead of quietly naming another road.
//
// Alphabet: the 25 characters "34679ACDEFGHJKMNPQRTUVWXY". Digits and capitals minus both members of
// every pair that people mix up when reading a code: 0/O, 1/I/L (l when typed in lower case), 5/S,
// 2/Z and 8/B. A mistyped look-alike is therefore never a valid character of another code; it is
// refused by name. 25 symbols give 25^7 = 6,103,515,625 payloads, enough for the 2^32 seeds (24
// would be the least: 24^7 = 4,586,471,424), and 25 admits a check that catches every swap (below),
// which no weighted sum modulo an even alphabet size such as 24 can.
//
// The seed is first scrambled by a fixed permutation of the 32-bit values, so that neighbouring seeds
// get unrelated codes (two codes one apart would otherwise differ in one character and be easy to
// mistake for each other), then written in base 25, most significant digit first.
//
// Check: with the digit values v1..v8 (v8 the check) and the weights w = 9, 8, 7, 6, 4, 3, 2, 1, a
// valid code has  w1*v1 + ... + w8*v8 = 0 (mod 25).
// - One wrong character at position i changes the sum by wi*d with 0 < |d| < 25. Every weight is
//   coprime to 25 (none is a multiple of 5), so wi*d = 0 (mod 25) would need 25 to divide d: it
//   cannot, and the sum is no longer 0.
// - Swapping neighbours vi != vi+1 changes the sum by (wi - wi+1)*(vi+1 - vi). Neighbouring weights
//   differ by 1 or 2, again coprime to 25, so the same argument holds.
// - Weights two apart differ by 2 or 3, so swapping the characters on either side of a third one is
//   caught as well.
class RoadCode {
public:
    static constexpr std::string_view ALPHABET = "34679ACDEFGHJKMNPQRTUVWXY";
    static constexpr int BASE = 25;
    static constexpr int PAYLOAD_LENGTH = 7;
    static constexpr int LENGTH = PAYLOAD_LENGTH + 1;
    // Position weights, the check character's last.
    static constexpr std::array<int, LENGTH> WEIGHTS = {9, 8, 7, 6, 4, 3, 2, 1};

    static constexpr const char* TYPO_MESSAGE = "This code has a typo.";
    static constexpr const char* NO_ROAD_MESSAGE = "This code names no road.";

    enum class Error {
        None,
        // Fewer or more than eight characters once spaces and dashes are left out.
        WrongLength,
        // A character outside the alphabet.
        UnknownCharacter,
        // The check character does not match the others.
        Typo,
        // Well formed and checked, but its payload is beyond the 32-bit seeds.
        NoRoad,
    };

    // What Decode found: the seed, or the error and the message to show the player.
    struct Decoded {
        Error error = Error::None;
        std::int32_t seed = 0;
        std::string message;

        bool Ok() const { return error == Error::None; }
    };

    // The eight characters of the seed's code, e.g. "K7MWQ3XD".
    static std::string Encode(std::int32_t seed);
    // The same code split into two groups of four for showing it: "K7MWQ3XD" reads "K7MW-Q3XD".
    static std::string EncodeGrouped(std::int32_t seed);
    // Reads a code as a player types it: in either case, with any spaces and dashes. The first fault
    // found, in this order, is the one reported: a character outside the alphabet ("\"O\" is not a
    // letter of road codes.", written as U+00E9 when it is not printable ASCII), the length ("A road
    // code has 8 letters; this one has 5."), the check (TYPO_MESSAGE), the payload (NO_ROAD_MESSAGE).
    static Decoded Decode(std::string_view text);
};

}  // namespace Tarvix::Path::Model
