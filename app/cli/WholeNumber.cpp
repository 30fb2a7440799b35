#include "app/cli/WholeNumber.h"

#include <charconv>

namespace Tarvix::App {

std::optional<std::int32_t> WholeNumber::Parse(std::string_view text) const {
    // from_chars reads base 10 only and takes no leading space or '+'; the whole text must be used.
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end || value < min_ || value > max_) return std::nullopt;
    return value;
}

std::string WholeNumber::Refusal(std::string_view option, std::string_view text) const {
    std::string range = max_ == HIGHEST && min_ != LOWEST
                            ? "of at least " + std::to_string(min_)
                            : "from " + std::to_string(min_) + " to " + std::to_string(max_);
    return std::string(option) + ": \"" + std::string(text) + "\" is not a whole number " + range;
}

}  // namespace Tarvix::App
