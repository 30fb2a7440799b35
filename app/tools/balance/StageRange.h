#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Tarvix::App::Balance {

// The stages a balance report covers, written "A..B": two whole numbers of at least 1 read as every
// program reads them, A not after B, nothing around them ("3..3" is the one stage 3).
class StageRange {
public:
    std::int32_t first = 1;
    std::int32_t last = 1;

    static std::optional<StageRange> Parse(std::string_view text);
    // Why `text` is refused as the value of `option`.
    static std::string Refusal(std::string_view option, std::string_view text);

    int Count() const { return last - first + 1; }
    bool Contains(std::int32_t stage) const { return stage >= first && stage <= last; }
};

}  // namespace Tarvix::App::Balance
