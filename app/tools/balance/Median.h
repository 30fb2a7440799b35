#pragma once

#include <optional>
#include <vector>

namespace Tarvix::App::Balance {

// The middle value of `values` (the mean of the two middle ones for an even count); nothing when empty.
std::optional<double> Median(std::vector<double> values);

}  // namespace Tarvix::App::Balance
