/*
 * Splits a total into geometrically growing shares.
 */
#include "kestrune/Utilities/ListExtensions.h"

#include <cmath>

namespace Kestrune::Utilities {

void ListExtensions::Distribute(std::vector<float>& list, float total, int parts, float baseExp) {
    list.clear();
    if (parts <= 0) return;
    list.reserve(static_cast<std::size_t>(parts));
    list.push_back(1.0f);
    for (int i = 1; i < parts; ++i) list.push_back(std::pow(baseExp, static_cast<float>(i)));
    float sum = 0.0f;
    for (float entry : list) sum += entry;
    // Dividing by the sum makes the shares add up to about 1: with total 70, three parts and base
    // 2, 1, 2, 4 become 10, 20, 40.
    for (float& entry : list) entry /= sum;
    for (float& entry : list) entry *= total;
}

}  // namespace Kestrune::Utilities
