#include "tarvix/Path/Model/RoadCode.h"

#include <cstdio>

namespace Tarvix::Path::Model {

namespace {

constexpr std::uint32_t MULTIPLIER_A = 0x7feb352dU;
constexpr std::uint32_t MULTIPLIER_B = 0x846ca68bU;

// The multiplicative inverse of an odd number modulo 2^32: every Newton step doubles the correct bits,
// starting from the three that a*a = 1 (mod 8) gives.
constexpr std::uint32_t Inverse(std::uint32_t a) {
    std::uint32_t x = a;
    for (int i = 0; i < 5; ++i) x *= 2U - a * x;
    return x;
}

static_assert(MULTIPLIER_A * Inverse(MULTIPLIER_A) == 1U && MULTIPLIER_B * Inverse(MULTIPLIER_B) == 1U);

// A fixed permutation of the 32-bit values (xor-shifts and odd multipliers, each undone by Unscramble):
// it spreads neighbouring seeds over unrelated codes.
constexpr std::uint32_t Scramble(std::uint32_t x) {
    x ^= x >> 16;
    x *= MULTIPLIER_A;
    x ^= x >> 15;
    x *= MULTIPLIER_B;
    x ^= x >> 16;
    return x;
}

constexpr std::uint32_t Unscramble(std::uint32_t x) {
    x ^= x >> 16;
    x *= Inverse(MULTIPLIER_B);
    x ^= (x >> 15) ^ (x >> 30);
    x *= Inverse(MULTIPLIER_A);
    x ^= x >> 16;
    return x;
}

static_assert(Unscramble(Scramble(0xDEADBEEFU)) == 0xDEADBEEFU && Unscramble(Scramble(0x80000000U)) == 0x80000000U);

constexpr std::uint64_t PayloadCount() {
    std::uint64_t count = 1;
    for (int i = 0; i < RoadCode::PAYLOAD_LENGTH; ++i) count *= RoadCode::BASE;
    return count;
}

static_assert(RoadCode::ALPHABET.size() == RoadCode::BASE);
static_assert(PayloadCount() >= (std::uint64_t{1} << 32), "seven characters must hold every 32-bit seed");

// The value of an upper-case character of the alphabet, -1 for any other byte.
constexpr std::array<int, 256> Values() {
    std::array<int, 256> values{};
    for (int& value : values) value = -1;
    for (std::size_t i = 0; i < RoadCode::ALPHABET.size(); ++i)
        values[static_cast<unsigned char>(RoadCode::ALPHABET[i])] = static_cast<int>(i);
    return values;
}

constexpr std::array<int, 256> VALUES = Values();

// The check digit that makes the weighted sum of the whole code 0 modulo the base; the check's own
// weight is 1.
int CheckDigit(const std::array<int, RoadCode::LENGTH>& digits) {
    int sum = 0;
    for (int i = 0; i < RoadCode::PAYLOAD_LENGTH; ++i) sum += RoadCode::WEIGHTS[i] * digits[i];
    return (RoadCode::BASE - sum % RoadCode::BASE) % RoadCode::BASE;
}

std::string CodePoint(std::uint32_t point) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(point));
    return text;
}

// How a character of a player's text is named in a message: printable ASCII in quotes, anything else
// as its code point (read as UTF-8; a byte that starts no valid sequence as itself), so that no control
// or invisible character is echoed.
std::string CharacterName(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead >= 0x20 && lead < 0x7F) return std::string("\"") + static_cast<char>(lead) + "\"";
    if (lead < 0x80) return CodePoint(lead);
    const std::size_t size = lead >= 0xF0 && lead < 0xF5 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 && lead < 0xE0 ? 2 : 0;
    std::uint32_t point = size == 4 ? lead & 0x07U : size == 3 ? lead & 0x0FU : lead & 0x1FU;
    bool valid = size != 0 && at + size <= text.size();
    for (std::size_t i = 1; valid && i < size; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        valid = (next & 0xC0U) == 0x80U;
        point = (point << 6) | (next & 0x3FU);
    }
    // Overlong forms, surrogates and values past the last code point are not characters.
    valid = valid && !(size == 3 && point < 0x800) && !(size == 4 && (point < 0x10000 || point > 0x10FFFF)) &&
            !(point >= 0xD800 && point <= 0xDFFF);
    if (!valid) {
        char byte[16];
        std::snprintf(byte, sizeof byte, "byte 0x%02X", static_cast<unsigned>(lead));
        return byte;
    }
    return CodePoint(point);
}

RoadCode::Decoded Failure(RoadCode::Error error, std::string message) {
    RoadCode::Decoded decoded;
    decoded.error = error;
    decoded.message = std::move(message);
    return decoded;
}

}  // namespace

std::string RoadCode::Encode(std::int32_t seed) {
    std::uint32_t payload = Scramble(static_cast<std::uint32_t>(seed));
    std::array<int, LENGTH> digits{};
    for (int i = PAYLOAD_LENGTH - 1; i >= 0; --i) {
        digits[i] = static_cast<int>(payload % BASE);
        payload /= BASE;
    }
    digits[PAYLOAD_LENGTH] = CheckDigit(digits);
    std::string code(LENGTH, ' ');
    for (int i = 0; i < LENGTH; ++i) code[i] = ALPHABET[static_cast<std::size_t>(digits[i])];
    return code;
}

std::string RoadCode::EncodeGrouped(std::int32_t seed) {
    std::string code = Encode(seed);
    return code.substr(0, LENGTH / 2) + "-" + code.substr(LENGTH / 2);
}

RoadCode::Decoded RoadCode::Decode(std::string_view text) {
    std::array<int, LENGTH> digits{};
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        char c = text[at];
        if (c == ' ' || c == '-') continue;
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        const int value = VALUES[static_cast<unsigned char>(c)];
        if (value < 0) return Failure(Error::UnknownCharacter, CharacterName(text, at) + " is not a letter of road codes.");
        // Past the eighth character only the count goes on, for the message.
        if (count < LENGTH) digits[count] = value;
        ++count;
    }
    if (count != LENGTH)
        return Failure(Error::WrongLength, "A road code has " + std::to_string(LENGTH) + " letters; this one has " +
                                               std::to_string(count) + ".");
    if (CheckDigit(digits) != digits[PAYLOAD_LENGTH]) return Failure(Error::Typo, TYPO_MESSAGE);
    std::uint64_t payload = 0;
    for (int i = 0; i < PAYLOAD_LENGTH; ++i) payload = payload * BASE + static_cast<std::uint64_t>(digits[i]);
    if (payload >> 32 != 0) return Failure(Error::NoRoad, NO_ROAD_MESSAGE);
    Decoded decoded;
    decoded.seed = static_cast<std::int32_t>(Unscramble(static_cast<std::uint32_t>(payload)));
    return decoded;
}

}  // namespace Tarvix::Path::Model
