/*
 * Evaluates a single cubic segment: position, derivative and a direction that survives degenerate
 * control points. Direction normalises the derivative through Unit and, when that yields zero,
 * searches the points themselves.
 */
#include "engine/path/CubicBezier.h"

#include <cmath>

namespace engine::path {

using math::Vector3;

Vector3 CubicBezier::Evaluate(const Points& p, float t) {
    // Values outside the range are clamped to an anchor, not extrapolated.
    if (t <= 0.0f) return p[0];
    if (t >= 1.0f) return p[3];
    float u = 1.0f - t;
    // The four weights sum to 1; at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
    float b0 = u * u * u;
    float b1 = 3.0f * u * u * t;
    float b2 = 3.0f * u * t * t;
    float b3 = t * t * t;
    return p[0] * b0 + p[1] * b1 + p[2] * b2 + p[3] * b3;
}

Vector3 CubicBezier::EvaluateDerivative(const Points& p, float t) {
    float u = 1.0f - t;
    return (p[1] - p[0]) * (3.0f * u * u) + (p[2] - p[1]) * (6.0f * u * t) + (p[3] - p[2]) * (3.0f * t * t);
}

Vector3 CubicBezier::Unit(Vector3 v) {
    float m = v.magnitude();
    // An overflowing length also gives zero, so callers test for one failure value only.
    return m > 0.0f && std::isfinite(m) ? v / m : Vector3::zero();
}

Vector3 CubicBezier::Direction(const Points& p, float t) {
    Vector3 d = Unit(EvaluateDerivative(p, t));
    if (d.sqrMagnitude() > 0.0f) return d;
    // The derivative vanishes at an end whose control point sits on its anchor: the curve then leaves
    // along the next distinct point.
    if (t <= 0.5f) {
        for (int i = 1; i < 4; ++i) {
            d = Unit(p[static_cast<std::size_t>(i)] - p[0]);
            if (d.sqrMagnitude() > 0.0f) return d;
        }
    } else {
        for (int i = 2; i >= 0; --i) {
            d = Unit(p[3] - p[static_cast<std::size_t>(i)]);
            if (d.sqrMagnitude() > 0.0f) return d;
        }
    }
    return Vector3::zero();
}

}  // namespace engine::path
