/*
 * Parses the text of a stage range into its two ends and words the message for text that is
 * refused.
 */
#include "app/tools/balance/StageRange.h"

#include "app/cli/WholeNumber.h"

namespace Tarvix::App::Balance {

namespace {
constexpr WholeNumber STAGES(1);
constexpr std::string_view SEPARATOR = "..";
}  // namespace

std::optional<StageRange> StageRange::Parse(std::string_view text) {
    std::size_t dots = text.find(SEPARATOR);
    if (dots == std::string_view::npos) return std::nullopt;
    // "1...3" would leave ".3" for the last stage, which WholeNumber refuses; "1..3..5" leaves "3..5".
    std::optional<std::int32_t> first = STAGES.Parse(text.substr(0, dots));
    // For "2..5" the separator is found at 1, so the first number is "2" and the last is read from
    // position 3, "5".
    std::optional<std::int32_t> last = STAGES.Parse(text.substr(dots + SEPARATOR.size()));
    // Equal ends pass, so a range holds at least one stage.
    if (!first || !last || *first > *last) return std::nullopt;
    return StageRange{*first, *last};
}

std::string StageRange::Refusal(std::string_view option, std::string_view text) {
    return std::string(option) + ": \"" + std::string(text) +
           "\" is not a range A..B of stages (whole numbers of at least 1, A not after B)";
}

}  // namespace Tarvix::App::Balance
