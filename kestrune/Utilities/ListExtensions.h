#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace Kestrune::Utilities {

// The list operations shared by the road, the serpent's health and the card draw.
class ListExtensions {
public:
    // Fisher-Yates from the back on the shared seeded generator: m elements take m - 1 draws with the
    // upper bounds m, m - 1, ..., 2 in that order.
    template <typename T>
    static void Shuffle(std::vector<T>& list) {
        auto n = static_cast<std::int32_t>(list.size());
        while (n > 1) {
            std::int32_t k = engine::core::Random::range(0, n);
            --n;
            using std::swap;
            swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(n)]);
        }
    }

    // Refills list with parts shares of total growing by baseExp: 1, baseExp, baseExp^2, ... scaled to total.
    // parts <= 0 leaves the list empty.
    static void Distribute(std::vector<float>& list, float total, int parts, float baseExp);
};

}  // namespace Kestrune::Utilities
