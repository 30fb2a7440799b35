/*
 * Checks the conversion between 32-bit road seeds and eight-character codes in both directions.
 * Seeds are encoded and decoded over a wide sample, while codes built by a separate helper reach
 * payloads that Encode cannot produce. Refused input is checked for its error, its message and a
 * seed of 0. The last test alters good codes by one character or one swap and expects the check
 * character to expose each change.
 */
#include "tarvix/Path/Model/RoadCode.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Tarvix::Path::Model {
namespace {

// Seeds are signed, so negative ones are as valid as positive ones and the tests must cover both
// halves of the range.
constexpr std::int32_t MIN_SEED = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t MAX_SEED = std::numeric_limits<std::int32_t>::max();

// Seeds of every kind: both extremes and their neighbours, 0, 1, the first stage's 1678, the largest
// seed a new stage can draw, and a spread over the whole range.
std::vector<std::int32_t> SampleSeeds(std::uint32_t stride) {
    std::vector<std::int32_t> seeds{MIN_SEED, MIN_SEED + 1, -1678, -1, 0, 1, 2, 1678, 2147483646, MAX_SEED - 1, MAX_SEED};
    // The counter has 64 bits because a 32-bit one would wrap around before passing 0xFFFFFFFF and
    // the loop would not end. The cast turns the upper half into negative seeds. A stride of 0
    // would never finish.
    for (std::uint64_t u = 0; u <= 0xFFFFFFFFULL; u += stride) seeds.push_back(static_cast<std::int32_t>(static_cast<std::uint32_t>(u)));
    return seeds;
}

// The code of a payload as the check defines it, built here independently of Encode: base-25 digits,
// most significant first, then the character that makes the weighted sum 0 modulo 25.
std::string CodeOfPayload(std::uint64_t payload) {
    // The payload must be below 25^7; higher digits would be dropped without notice.
    std::string code(RoadCode::LENGTH, ' ');
    int sum = 0;
    // The remainder yields the least significant digit first, so the string is filled from right
    // to left.
    for (int i = RoadCode::PAYLOAD_LENGTH - 1; i >= 0; --i) {
        const int digit = static_cast<int>(payload % 25);
        payload /= 25;
        code[i] = RoadCode::ALPHABET[static_cast<std::size_t>(digit)];
        sum += RoadCode::WEIGHTS[i] * digit;
    }
    // The check digit carries weight 1, so it must be the amount missing to the next multiple of
    // 25. A sum of 32 leaves 7 and needs 18. The outer remainder handles a sum that is already a
    // multiple, where 25 - 0 would index past the alphabet.
    code[RoadCode::PAYLOAD_LENGTH] = RoadCode::ALPHABET[static_cast<std::size_t>((25 - sum % 25) % 25)];
    return code;
}

// A successful decode must also leave the message empty, so this checks more than the seed.
void ExpectSeed(const std::string& text, std::int32_t seed) {
    RoadCode::Decoded decoded = RoadCode::Decode(text);
    EXPECT_TRUE(decoded.Ok()) << text << ": " << decoded.message;
    EXPECT_EQ(decoded.seed, seed) << text;
    EXPECT_EQ(decoded.message, "") << text;
}

TEST(RoadCodeAlphabet, HoldsNoLookAlikesAndEnoughSymbolsForEverySeed) {
    EXPECT_EQ(RoadCode::ALPHABET.size(), 25U);
    // A set drops duplicates, so an equal size proves that no symbol occurs twice; a repeated one
    // would make decoding ambiguous.
    EXPECT_EQ(std::set<char>(RoadCode::ALPHABET.begin(), RoadCode::ALPHABET.end()).size(), 25U);
    for (char lookAlike : std::string("0O1IL5S2Z8B")) EXPECT_EQ(RoadCode::ALPHABET.find(lookAlike), std::string_view::npos) << lookAlike;
    std::uint64_t payloads = 1;
    for (int i = 0; i < RoadCode::PAYLOAD_LENGTH; ++i) payloads *= RoadCode::ALPHABET.size();
    // Seven digits give 25^7 = 6103515625 payloads, enough for the 4294967296 seeds. Six would
    // give only 244140625.
    EXPECT_GE(payloads, std::uint64_t{1} << 32);
}

TEST(RoadCodeEncode, GivesEightCharactersOfTheAlphabet) {
    // This stride is about ten million, which leaves some 430 seeds.
    for (std::int32_t seed : SampleSeeds(104729u * 97u)) {
        const std::string code = RoadCode::Encode(seed);
        ASSERT_EQ(code.size(), 8U) << seed;
        for (char c : code) EXPECT_NE(RoadCode::ALPHABET.find(c), std::string_view::npos) << seed << " " << code;
        EXPECT_EQ(RoadCode::EncodeGrouped(seed), code.substr(0, 4) + "-" + code.substr(4)) << seed;
    }
}

// Shared codes must name the same road in every later version of the game: these stay as they are.
TEST(RoadCodeEncode, KeepsTheCodesOncePlayersShareThem) {
    // A change made alike in Encode and Decode would still pass the round-trip tests, so only
    // fixed strings reveal that codes already handed out have changed meaning.
    const std::vector<std::pair<std::int32_t, std::string>> pinned{
        {1678, "7QTR69UH"}, {1679, "PWGXGKCC"}, {0, "33333333"}, {1, "D9MV7K64"},
        {-1, "D6PERRVR"},   {MIN_SEED, "M3YEYDNH"}, {MAX_SEED, "FQJXRUVJ"}};
    for (const auto& [seed, code] : pinned) EXPECT_EQ(RoadCode::Encode(seed), code) << seed;
}

// Codes in plain counting order would differ in little more than their last characters from one
// seed to the next. At most 4 of the 8 positions may agree here.
TEST(RoadCodeEncode, NeighbouringSeedsGetUnrelatedCodes) {
    std::set<char> firstCharacters;
    for (std::int32_t seed = 1; seed < 2000; ++seed) {
        const std::string a = RoadCode::Encode(seed), b = RoadCode::Encode(seed + 1);
        int same = 0;
        for (int i = 0; i < RoadCode::LENGTH; ++i) same += a[i] == b[i];
        EXPECT_LE(same, 4) << seed << ": " << a << " " << b;
        firstCharacters.insert(a[0]);
    }
    // Small seeds do not all start alike: they use each of the 18 first characters that a 32-bit payload
    // can have (0xFFFFFFFF / 25^6 = 17.6).
    EXPECT_EQ(firstCharacters.size(), 18U);
}

TEST(RoadCodeRoundTrip, EverySeedOfAStrideThroughTheWholeRange) {
    // About 131,000 seeds spread evenly over the whole range, with the extremes and the seeds of note.
    for (std::int32_t seed : SampleSeeds(32771)) {
        RoadCode::Decoded decoded = RoadCode::Decode(RoadCode::Encode(seed));
        // ASSERT stops at the first failure, where EXPECT could print a message for each of the
        // many seeds.
        ASSERT_TRUE(decoded.Ok()) << seed << ": " << decoded.message;
        ASSERT_EQ(decoded.seed, seed);
    }
}

TEST(RoadCodeRoundTrip, RandomSeeds) {
    // The fixed generator seed repeats the same draws on each run with the same library, so a
    // failure can be reproduced.
    std::mt19937 generator(20240611);
    std::uniform_int_distribution<std::int32_t> anySeed(MIN_SEED, MAX_SEED);
    for (int i = 0; i < 100000; ++i) {
        const std::int32_t seed = anySeed(generator);
        RoadCode::Decoded decoded = RoadCode::Decode(RoadCode::Encode(seed));
        ASSERT_TRUE(decoded.Ok()) << seed << ": " << decoded.message;
        ASSERT_EQ(decoded.seed, seed);
    }
}

TEST(RoadCodeDecode, ReadsAnyCaseWithSpacesAndDashes) {
    const std::string code = RoadCode::Encode(1678);
    std::string lower;
    // Lower case is made by arithmetic on the letters, without depending on the locale; digits
    // pass unchanged.
    for (char c : code) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    ExpectSeed(code, 1678);
    ExpectSeed(RoadCode::EncodeGrouped(1678), 1678);
    ExpectSeed(lower, 1678);
    // Separators may stand at either end, in a row and at places other than the middle, and letter
    // case may change within one code.
    ExpectSeed("  " + lower.substr(0, 4) + " - " + code.substr(4, 2) + "--" + lower.substr(6) + " ", 1678);
    ExpectSeed(std::string(1, code[0]) + " " + code.substr(1, 3) + " " + code.substr(4), 1678);
}

TEST(RoadCodeDecode, PayloadsUpToTheLastSeedNameARoadAndNoneBeyond) {
    // The seed behind a given payload is not known here, so the test decodes it and checks that
    // encoding leads back to the same code.
    for (std::uint64_t payload : {0ULL, 1ULL, 0xFFFFFFFEULL, 0xFFFFFFFFULL}) {
        RoadCode::Decoded decoded = RoadCode::Decode(CodeOfPayload(payload));
        ASSERT_TRUE(decoded.Ok()) << payload << ": " << decoded.message;
        EXPECT_EQ(RoadCode::Encode(decoded.seed), CodeOfPayload(payload)) << payload;
    }
    // These run from the first payload past 32 bits to 25^7 - 1, the largest that seven digits
    // hold. Their check characters are right, so the refusal must be NoRoad and not Typo.
    for (std::uint64_t payload : {0x100000000ULL, 0x100000001ULL, 5000000000ULL, 6103515624ULL}) {
        RoadCode::Decoded decoded = RoadCode::Decode(CodeOfPayload(payload));
        EXPECT_EQ(decoded.error, RoadCode::Error::NoRoad) << payload;
        EXPECT_EQ(decoded.message, "This code names no road.") << payload;
    }
}

struct Refusal {
    std::string text;
    RoadCode::Error error;
    std::string message;
};

class RoadCodeRefusal : public testing::TestWithParam<Refusal> {};

TEST_P(RoadCodeRefusal, NamesWhatIsWrong) {
    RoadCode::Decoded decoded = RoadCode::Decode(GetParam().text);
    EXPECT_FALSE(decoded.Ok());
    EXPECT_EQ(decoded.error, GetParam().error);
    EXPECT_EQ(decoded.message, GetParam().message);
    // 0 is also a valid seed, so callers must look at Ok() before they use the seed of a result.
    EXPECT_EQ(decoded.seed, 0);
}

const std::string CODE = RoadCode::Encode(1678);

// Spaces and dashes are skipped before counting, so \" - -\" has 0 letters. Printable ASCII is
// quoted, other characters are named by code point, and malformed UTF-8 by its first bad byte:
// 0xE0 0x80 0x80 is an overlong form and 0xED 0xA0 0x80 encodes a surrogate. The null case passes
// a length because a plain literal would end at the null. The last case picks 4 when the code
// already ends in 3, since the character must really change.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoadCodeRefusal,
    testing::Values(
        Refusal{"", RoadCode::Error::WrongLength, "A road code has 8 letters; this one has 0."},
        Refusal{" - -", RoadCode::Error::WrongLength, "A road code has 8 letters; this one has 0."},
        Refusal{CODE.substr(0, 7), RoadCode::Error::WrongLength, "A road code has 8 letters; this one has 7."},
        Refusal{CODE + CODE.substr(0, 1), RoadCode::Error::WrongLength, "A road code has 8 letters; this one has 9."},
        Refusal{CODE + CODE + CODE, RoadCode::Error::WrongLength, "A road code has 8 letters; this one has 24."},
        // A character outside the alphabet is named before the length is counted.
        Refusal{"HELLO", RoadCode::Error::UnknownCharacter, "\"L\" is not a letter of road codes."},
        Refusal{CODE.substr(0, 3) + "0" + CODE.substr(4), RoadCode::Error::UnknownCharacter, "\"0\" is not a letter of road codes."},
        Refusal{CODE.substr(0, 3) + "o" + CODE.substr(4), RoadCode::Error::UnknownCharacter, "\"o\" is not a letter of road codes."},
        Refusal{"l" + CODE.substr(1), RoadCode::Error::UnknownCharacter, "\"l\" is not a letter of road codes."},
        Refusal{CODE.substr(0, 4) + "_" + CODE.substr(4), RoadCode::Error::UnknownCharacter, "\"_\" is not a letter of road codes."},
        Refusal{CODE.substr(0, 4) + "\t" + CODE.substr(4), RoadCode::Error::UnknownCharacter, "U+0009 is not a letter of road codes."},
        Refusal{CODE + "\n", RoadCode::Error::UnknownCharacter, "U+000A is not a letter of road codes."},
        Refusal{CODE.substr(0, 4) + "\xE2\x80\x93" + CODE.substr(4), RoadCode::Error::UnknownCharacter,
                "U+2013 is not a letter of road codes."},
        Refusal{"\xC3\xA9" + CODE.substr(1), RoadCode::Error::UnknownCharacter, "U+00E9 is not a letter of road codes."},
        Refusal{"\xF0\x9F\x98\x80" + CODE, RoadCode::Error::UnknownCharacter, "U+1F600 is not a letter of road codes."},
        Refusal{"\xFF" + CODE, RoadCode::Error::UnknownCharacter, "byte 0xFF is not a letter of road codes."},
        Refusal{"\xC3" + CODE, RoadCode::Error::UnknownCharacter, "byte 0xC3 is not a letter of road codes."},
        Refusal{"\xE0\x80\x80" + CODE, RoadCode::Error::UnknownCharacter, "byte 0xE0 is not a letter of road codes."},
        Refusal{"\xED\xA0\x80" + CODE, RoadCode::Error::UnknownCharacter, "byte 0xED is not a letter of road codes."},
        Refusal{std::string("\0", 1) + CODE, RoadCode::Error::UnknownCharacter, "U+0000 is not a letter of road codes."},
        Refusal{CODE.substr(0, 7) + (CODE[7] == '3' ? "4" : "3"), RoadCode::Error::Typo, "This code has a typo."}));

// Every code of the sample with one character replaced by each of the 24 others, and with each pair of
// different neighbours swapped, is refused as a typo; so is a swap across one character.
TEST(RoadCodeCheck, RefusesEverySingleWrongCharacterAndEverySwap) {
    // About a thousand seeds, fewer than in the round trip, since each code is decoded 192 times
    // for the replacements alone.
    std::vector<std::int32_t> seeds = SampleSeeds(4294967u);
    std::mt19937 generator(7);
    for (int i = 0; i < 500; ++i) seeds.push_back(static_cast<std::int32_t>(generator()));
    // Codes beyond the last seed carry the check too.
    std::vector<std::string> codes{CodeOfPayload(0), CodeOfPayload(0xFFFFFFFFULL), CodeOfPayload(0x100000000ULL),
                                   CodeOfPayload(6103515624ULL)};
    for (std::int32_t seed : seeds) codes.push_back(RoadCode::Encode(seed));
    for (const std::string& code : codes) {
        for (std::size_t at = 0; at < code.size(); ++at) {
            for (char other : RoadCode::ALPHABET) {
                if (other == code[at]) continue;
                std::string typo = code;
                typo[at] = other;
                // A replacement shifts the weighted sum by weight times digit difference. A weight
                // divisible by 5 would let a difference of 5 slip through modulo 25. The check
                // must also come before the range test, or codes past the last seed would report
                // NoRoad.
                ASSERT_EQ(RoadCode::Decode(typo).error, RoadCode::Error::Typo) << code << " -> " << typo;
            }
        }
        for (std::size_t gap = 1; gap <= 2; ++gap) {
            for (std::size_t at = 0; at + gap < code.size(); ++at) {
                // Swapping equal characters leaves the code as it was, so there is no typo to
                // find.
                if (code[at] == code[at + gap]) continue;
                std::string swapped = code;
                std::swap(swapped[at], swapped[at + gap]);
                // Swapping digits a and b shifts the sum by the difference of their weights times
                // (a - b), so weights one or two places apart must not differ by a multiple of 5.
                ASSERT_EQ(RoadCode::Decode(swapped).error, RoadCode::Error::Typo) << code << " -> " << swapped;
            }
        }
    }
}

}  // namespace
}  // namespace Tarvix::Path::Model
