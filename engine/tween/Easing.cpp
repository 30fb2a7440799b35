/*
 * Turns a curve and a share of time into a share of the way by closed formulas, with no state kept
 * between calls. Evaluate settles the two ends first, then picks the formula; the Quad to Quint
 * curves share the power helpers, and the three Bounce curves are all built from OutBounce. Every
 * InOut curve passes 0.5 at t = 0.5, where its halves meet. Back and Elastic results leave [0, 1]
 * on the way, so a caller must not count on that range.
 */
#include "engine/tween/Easing.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine::tween {

namespace {

constexpr float PI = engine::math::Mathf::PI;
constexpr float HALF_PI = PI * 0.5f;
// Periods of the elastic curves: a third of a cycle per tenth of the time, slower for InOut.
constexpr float ELASTIC_PERIOD = 2.0f * PI / 3.0f;
constexpr float ELASTIC_IN_OUT_PERIOD = 2.0f * PI / 4.5f;
// The InOut Back curve's overshoot is scaled so each half overshoots like the whole In/Out curve.
constexpr float IN_OUT_BACK_SCALE = 1.525f;

// Four parabolas of equal steepness, each shifted to its own centre and raised so that neighbours
// meet at 1. At t = 1/2.75 the first gives 7.5625 / 7.5625 = 1; the second, with t shifted to
// -0.5/2.75, gives 0.25 + 0.75 = 1.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float Pow(float x, int n) {
    float r = 1.0f;
    for (int i = 0; i < n; ++i) r *= x;
    return r;
}

// In, Out and InOut of t^power.
float InPower(float t, int power) { return Pow(t, power); }
float OutPower(float t, int power) { return 1.0f - Pow(1.0f - t, power); }
float InOutPower(float t, int power) {
    // The factor 2^(power - 1) brings this half to 0.5 at the middle: for power 3, 4 * 0.125 =
    // 0.5.
    if (t < 0.5f) return Pow(2.0f, power - 1) * Pow(t, power);
    return 1.0f - Pow(-2.0f * t + 2.0f, power) * 0.5f;
}

}  // namespace

// The negated test for the lower end also catches NaN, which gives 0. Past both tests t lies
// strictly between 0 and 1, so the roots of the Circ curves never take a negative number.
float Easing::Evaluate(Ease ease, float t, float overshoot) {
    // Exact ends for every curve, whatever rounding the formulas have there.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * HALF_PI);
        case Ease::OutSine:
            return std::sin(t * HALF_PI);
        case Ease::InOutSine:
            return -0.5f * (std::cos(PI * t) - 1.0f);
        case Ease::InQuad:
            return InPower(t, 2);
        case Ease::OutQuad:
            return OutPower(t, 2);
        case Ease::InOutQuad:
            return InOutPower(t, 2);
        case Ease::InCubic:
            return InPower(t, 3);
        case Ease::OutCubic:
            return OutPower(t, 3);
        case Ease::InOutCubic:
            return InOutPower(t, 3);
        case Ease::InQuart:
            return InPower(t, 4);
        case Ease::OutQuart:
            return OutPower(t, 4);
        case Ease::InOutQuart:
            return InOutPower(t, 4);
        case Ease::InQuint:
            return InPower(t, 5);
        case Ease::OutQuint:
            return OutPower(t, 5);
        case Ease::InOutQuint:
            return InOutPower(t, 5);
        case Ease::InExpo:
            return std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo:
            return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            if (t < 0.5f) return std::pow(2.0f, 20.0f * t - 10.0f) * 0.5f;
            return (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) * 0.5f;
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            if (t < 0.5f) return (1.0f - std::sqrt(1.0f - 4.0f * t * t)) * 0.5f;
            return (std::sqrt(1.0f - (-2.0f * t + 2.0f) * (-2.0f * t + 2.0f)) + 1.0f) * 0.5f;
        case Ease::InElastic:
            // The phase offset makes the sine -1 at t = 1 (-0.75 * 2π/3 = -π/2), so the negated
            // product arrives at 1.
            return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * ELASTIC_PERIOD);
        case Ease::OutElastic:
            return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * ELASTIC_PERIOD) + 1.0f;
        case Ease::InOutElastic: {
            float s = std::sin((20.0f * t - 11.125f) * ELASTIC_IN_OUT_PERIOD);
            if (t < 0.5f) return -std::pow(2.0f, 20.0f * t - 10.0f) * s * 0.5f;
            return std::pow(2.0f, -20.0f * t + 10.0f) * s * 0.5f + 1.0f;
        }
        case Ease::InBack:
            // Negative early on, which is the pull backwards: at t = 0.5 with the default
            // overshoot, 0.25 * (1.35079 - 1.70158) is about -0.088.
            return t * t * ((overshoot + 1.0f) * t - overshoot);
        case Ease::OutBack: {
            float u = t - 1.0f;
            return u * u * ((overshoot + 1.0f) * u + overshoot) + 1.0f;
        }
        case Ease::InOutBack: {
            float s = overshoot * IN_OUT_BACK_SCALE;
            float u = 2.0f * t;
            if (t < 0.5f) return u * u * ((s + 1.0f) * u - s) * 0.5f;
            // Moves u from [1, 2) to [-1, 0), the range the Out form works in.
            u -= 2.0f;
            return (u * u * ((s + 1.0f) * u + s) + 2.0f) * 0.5f;
        }
        case Ease::InBounce:
            // The Out curve mirrored in both time and value.
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            if (t < 0.5f) return (1.0f - OutBounce(1.0f - 2.0f * t)) * 0.5f;
            return (1.0f + OutBounce(2.0f * t - 1.0f)) * 0.5f;
    }
    // Reached only by a value outside the enumerators, which then moves linearly.
    return t;
}

}  // namespace engine::tween
