#pragma once

#include <gmock/gmock.h>

#include <vector>

#include "engine/math/Vector3.h"

namespace PointGeneratorTesting {

// The same points, exactly, in the same order.
MATCHER_P(IsRoute, expected, "") {
    const std::vector<engine::math::Vector3>& route = expected;
    if (arg.size() != route.size()) return false;
    for (std::size_t i = 0; i < arg.size(); ++i)
        if (!arg[i].ExactlyEquals(route[i])) return false;
    return true;
}

}  // namespace PointGeneratorTesting
