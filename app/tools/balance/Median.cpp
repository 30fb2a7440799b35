/*
 * Finds the median by partly ordering its own copy of the values.
 */
#include "app/tools/balance/Median.h"

#include <algorithm>

namespace Tarvix::App::Balance {

std::optional<double> Median(std::vector<double> values) {
    if (values.empty()) return std::nullopt;
    const std::size_t middle = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle), values.end());
    const double upper = values[middle];
    if (values.size() % 2 == 1) return upper;
    // Nothing before the middle is larger than it, so the largest there is the lower neighbour: 4,
    // 1, 3, 2 give 3 and 2, hence 2.5.
    const double lower = *std::max_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle));
    return lower + (upper - lower) / 2;
}

}  // namespace Tarvix::App::Balance
