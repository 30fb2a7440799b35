#pragma once

#include <array>

#include "engine/math/Vector3.h"

namespace engine::path {

// One cubic Bézier segment: anchor, control, control, anchor.
class CubicBezier {
public:
    using Points = std::array<math::Vector3, 4>;

    // Position at t in [0, 1]; t = 0 and t = 1 give the anchors exactly.
    static math::Vector3 Evaluate(const Points& p, float t);
    // First derivative with respect to t.
    static math::Vector3 EvaluateDerivative(const Points& p, float t);
    // Unit direction of travel at t. Where the derivative vanishes (a control point on its anchor)
    // the limit direction is taken from the further points; zero when all four points coincide.
    static math::Vector3 Direction(const Points& p, float t);
    // Unit vector along v, or zero for a zero vector (no threshold, so short segments keep their direction).
    static math::Vector3 Unit(math::Vector3 v);
};

}  // namespace engine::path
