/*
 * Simulates colour-vision deficiencies and measures how far apart two colours look. Simulate and
 * ToLab both decode display values with Linear and multiply by a matrix with Times; Simulate then
 * encodes the result again, so its output can go straight into ToLab. Difference chains these
 * steps for both colours and hands the two Lab values to DeltaE2000. No state is kept between
 * calls. Hue angles are in degrees and are converted to radians only for the sines and cosines.
 */
#include "kestrune/Utilities/ColorVision.h"

#include <algorithm>
#include <cmath>

namespace Kestrune::Utilities {

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;
using Rgb = std::array<double, 3>;

// Machado et al. 2009, severity 1.0, for linear RGB. Every row sums to 1, so greys stay grey.
constexpr Matrix PROTANOPIA = {{{0.152286, 1.052583, -0.204868},
                                {0.114503, 0.786281, 0.099216},
                                {-0.003882, -0.048116, 1.051998}}};
constexpr Matrix DEUTERANOPIA = {{{0.367322, 0.860646, -0.227968},
                                  {0.280085, 0.672501, 0.047413},
                                  {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix TRITANOPIA = {{{1.255528, -0.076749, -0.178779},
                                {-0.078411, 0.930809, 0.147602},
                                {0.004733, 0.691367, 0.303900}}};

// Linear sRGB to CIE XYZ, and the D65 white point.
constexpr Matrix RGB_TO_XYZ = {{{0.4124564, 0.3575761, 0.1804375},
                                {0.2126729, 0.7151522, 0.0721750},
                                {0.0193339, 0.1191920, 0.9503041}}};
// Equals the row sums of RGB_TO_XYZ up to rounding, so white gives ratios of 1 and comes out as L
// 100 with a and b at practically 0.
constexpr Rgb WHITE = {0.95047, 1.0, 1.08883};

constexpr double PI = 3.14159265358979323846;

double Clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

// The curve is a straight line near black and a power above it: 0.5 decodes to about 0.214.
double ToLinear(double c) {
    c = Clamp01(c);
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Clamping matters here because the matrices can leave the range: pure green under protanopia
// gives a red of 1.052583, which is cut to 1.
double ToDisplay(double c) {
    c = Clamp01(c);
    return c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
}

Rgb Linear(engine::math::Color color) { return {ToLinear(color.r), ToLinear(color.g), ToLinear(color.b)}; }

Rgb Times(const Matrix& m, const Rgb& v) {
    Rgb out{};
    for (std::size_t row = 0; row < 3; ++row) out[row] = m[row][0] * v[0] + m[row][1] * v[1] + m[row][2] * v[2];
    return out;
}

// The straight line replaces the cube root near zero, where the root is too steep; both give 6/29
// at the joint. Black gives 4/29, which makes L exactly 116 * 4/29 - 16 = 0.
double LabCurve(double t) {
    constexpr double DELTA = 6.0 / 29.0;
    return t > DELTA * DELTA * DELTA ? std::cbrt(t) : t / (3.0 * DELTA * DELTA) + 4.0 / 29.0;
}

double Degrees(double radians) { return radians * 180.0 / PI; }
double Radians(double degrees) { return degrees * PI / 180.0; }

// Hue angle in [0, 360); 0 for a neutral colour.
double Hue(double a, double b) {
    if (a == 0.0 && b == 0.0) return 0.0;
    const double h = Degrees(std::atan2(b, a));
    // atan2 returns -180 to 180, so -90 becomes 270.
    return h < 0.0 ? h + 360.0 : h;
}

double Pow7(double x) {
    const double x2 = x * x;
    return x2 * x2 * x2 * x;
}

}  // namespace

std::string_view ColorVision::Name(Vision vision) {
    switch (vision) {
        case Vision::Protanopia: return "protanopia";
        case Vision::Deuteranopia: return "deuteranopia";
        case Vision::Tritanopia: return "tritanopia";
        case Vision::Normal: break;
    }
    return "normal vision";
}

engine::math::Color ColorVision::Simulate(engine::math::Color color, Vision vision) {
    // Must come before the matrix choice, whose last branch would treat Normal as tritanopia. The
    // colour is returned as it is, without clamping.
    if (vision == Vision::Normal) return color;
    const Matrix& m = vision == Vision::Protanopia ? PROTANOPIA : vision == Vision::Deuteranopia ? DEUTERANOPIA : TRITANOPIA;
    const Rgb seen = Times(m, Linear(color));
    return {static_cast<float>(ToDisplay(seen[0])), static_cast<float>(ToDisplay(seen[1])),
            static_cast<float>(ToDisplay(seen[2])), color.a};
}

ColorVision::Lab ColorVision::ToLab(engine::math::Color color) {
    const Rgb xyz = Times(RGB_TO_XYZ, Linear(color));
    const double fx = LabCurve(xyz[0] / WHITE[0]), fy = LabCurve(xyz[1] / WHITE[1]), fz = LabCurve(xyz[2] / WHITE[2]);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

double ColorVision::DeltaE2000(const Lab& x, const Lab& y) {
    // Chroma correction of a*, strongest for nearly neutral colours.
    const double meanChroma = (std::hypot(x.a, x.b) + std::hypot(y.a, y.b)) / 2.0;
    // g falls from 0.5 at zero chroma towards 0 for vivid colours; at a mean chroma of 25 it is
    // about 0.146.
    const double g = 0.5 * (1.0 - std::sqrt(Pow7(meanChroma) / (Pow7(meanChroma) + Pow7(25.0))));
    const double a1 = (1.0 + g) * x.a, a2 = (1.0 + g) * y.a;
    const double c1 = std::hypot(a1, x.b), c2 = std::hypot(a2, y.b);
    const double h1 = Hue(a1, x.b), h2 = Hue(a2, y.b);

    const double dL = y.L - x.L;
    const double dC = c2 - c1;
    double dh = 0.0;
    // A grey has no hue, so its hue difference stays 0. Otherwise the difference is wrapped into
    // -180 to 180: from 350 to 10 is -340, which becomes 20.
    if (c1 * c2 != 0.0) {
        dh = h2 - h1;
        if (dh > 180.0) dh -= 360.0;
        else if (dh < -180.0) dh += 360.0;
    }
    // Turns the angle into a distance comparable with dL and dC, by scaling it with the geometric
    // mean of the two chromas.
    const double dH = 2.0 * std::sqrt(c1 * c2) * std::sin(Radians(dh / 2.0));

    const double meanL = (x.L + y.L) / 2.0;
    const double meanC = (c1 + c2) / 2.0;
    // Mean hue, taken the short way round the circle.
    double meanH = h1 + h2;
    // If either colour is grey, the plain sum is kept: the grey's hue is 0, so the sum is the
    // other colour's hue. For 350 and 30 the last branch gives (380 - 360) / 2 = 10, where a plain
    // average would give 190.
    if (c1 * c2 != 0.0) {
        if (std::fabs(h1 - h2) <= 180.0) meanH = (h1 + h2) / 2.0;
        else if (h1 + h2 < 360.0) meanH = (h1 + h2 + 360.0) / 2.0;
        else meanH = (h1 + h2 - 360.0) / 2.0;
    }
    const double t = 1.0 - 0.17 * std::cos(Radians(meanH - 30.0)) + 0.24 * std::cos(Radians(2.0 * meanH)) +
                     0.32 * std::cos(Radians(3.0 * meanH + 6.0)) - 0.20 * std::cos(Radians(4.0 * meanH - 63.0));
    // Peaks at 30 degrees for a mean hue of 275 and fades quickly on both sides, which confines
    // the rotation term to blues.
    const double dTheta = 30.0 * std::exp(-std::pow((meanH - 275.0) / 25.0, 2.0));
    const double rc = 2.0 * std::sqrt(Pow7(meanC) / (Pow7(meanC) + Pow7(25.0)));
    // This divisor is 1 at a mean lightness of 50 and grows to about 1.75 at 0 or 100, so the same
    // lightness step counts for less near black or white.
    const double sl = 1.0 + 0.015 * (meanL - 50.0) * (meanL - 50.0) / std::sqrt(20.0 + (meanL - 50.0) * (meanL - 50.0));
    const double sc = 1.0 + 0.045 * meanC;
    const double sh = 1.0 + 0.015 * meanC * t;
    // Rotation term: blue hues, where chroma and hue differences interact.
    const double rt = -std::sin(Radians(2.0 * dTheta)) * rc;

    const double l = dL / sl, c = dC / sc, h = dH / sh;
    return std::sqrt(l * l + c * c + h * h + rt * c * h);
}

double ColorVision::Difference(engine::math::Color x, engine::math::Color y, Vision vision) {
    return DeltaE2000(ToLab(Simulate(x, vision)), ToLab(Simulate(y, vision)));
}

}  // namespace Kestrune::Utilities
