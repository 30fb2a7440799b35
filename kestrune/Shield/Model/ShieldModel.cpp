#include "kestrune/Shield/Model/ShieldModel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Kestrune::Shield::Model {

namespace {

// Sums in 64 bits and saturates, so a huge step or hit cannot overflow the counter.
int SaturatedSum(int a, double b) {
    double sum = static_cast<double>(a) + b;
    if (std::isnan(sum)) return a;
    sum = std::clamp(sum, static_cast<double>(std::numeric_limits<int>::min()),
                     static_cast<double>(std::numeric_limits<int>::max()));
    return static_cast<int>(sum);
}

}  // namespace

void ShieldModel::RegenerateShield() {
    if (CurrentShield >= MaxShield) return;
    CurrentShield = SaturatedSum(CurrentShield, std::ceil(RegenerationAmount));
    OnShieldChanged.Invoke();
}

void ShieldModel::TakeDamage(int damage) {
    CurrentShield = std::max(0, SaturatedSum(CurrentShield, -static_cast<double>(damage)));
    OnShieldChanged.Invoke();
}

}  // namespace Kestrune::Shield::Model
