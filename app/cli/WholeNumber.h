#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace Tarvix::App {

// A whole number given on a command line, read the same way by every program: decimal digits with an
// optional leading '-', and nothing else. No spaces, no '+', no prefixes: "0x10" and "010" are not read as
// 16 and 8, since a seed read in another base than the one it was written in plays another road.
class WholeNumber {
public:
    static constexpr std::int32_t LOWEST = std::numeric_limits<std::int32_t>::min();
    static constexpr std::int32_t HIGHEST = std::numeric_limits<std::int32_t>::max();

    // The numbers from `min` to `max`, both included.
    constexpr explicit WholeNumber(std::int32_t min = LOWEST, std::int32_t max = HIGHEST) : min_(min), max_(max) {}

    // The value of `text`, or nothing when it is not such a number or lies outside the range.
    std::optional<std::int32_t> Parse(std::string_view text) const;

    // Why `text` was refused as the value of `option`, for example
    //   --seed: "0x10" is not a whole number from 1 to 2147483646
    //   --points: "0" is not a whole number of at least 1
    std::string Refusal(std::string_view option, std::string_view text) const;

private:
    std::int32_t min_;
    std::int32_t max_;
};

}  // namespace Tarvix::App
