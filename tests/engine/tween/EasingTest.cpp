/*
 * Checks the easing curves purely through Easing::Evaluate, with no tween or clock involved.
 * Shared rules, such as exact ends and mirror symmetry, are tested in loops over the curves, while
 * tables pin single values so that a curve with the right symmetry but the wrong shape still
 * fails. Traces name curves by enum number, so a failure has to be looked up in Ease.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/tween/Easing.h"

using engine::tween::Ease;
using engine::tween::Easing;

namespace {

// Counts from the last enumerator, so it holds only while InOutBounce stays last and the values
// run from zero without gaps. A curve added after it would be skipped by the loop below.
constexpr int EASE_COUNT = static_cast<int>(Ease::InOutBounce) + 1;

std::string Name(Ease e) { return "ease #" + std::to_string(static_cast<int>(e)); }

// The ends are compared with EXPECT_EQ, not a tolerance, because the tween tests expect a finished
// tween to sit exactly on its end value.
TEST(Easing, EveryCurveIsExactlyZeroAtZeroAndOneAtOne) {
    for (int i = 0; i < EASE_COUNT; ++i) {
        Ease e = static_cast<Ease>(i);
        SCOPED_TRACE(Name(e));
        EXPECT_EQ(Easing::Evaluate(e, 0.0f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(e, 1.0f), 1.0f);
        // Outside [0, 1] the curve holds its ends.
        EXPECT_EQ(Easing::Evaluate(e, -0.5f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(e, 1.5f), 1.0f);
    }
}

struct Point {
    Ease ease;
    float t;
    float expected;
};

// Expected values follow from the curve formulas. InOutQuad at 0.25 is InQuad(0.5) halved, 0.25 /
// 2 = 0.125; InBounce at 0.5 is 1 - OutBounce(0.5) = 1 - 0.765625 = 0.234375. The OutBounce rows
// at 0.2, 0.5 and 0.8 land on different arcs of the bounce.
TEST(Easing, KnownValues) {
    const Point points[] = {
        {Ease::Linear, 0.5f, 0.5f},
        {Ease::InSine, 0.5f, 0.29289322f},
        {Ease::OutSine, 0.5f, 0.70710678f},
        {Ease::InOutSine, 0.25f, 0.14644661f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InOutQuart, 0.25f, 0.03125f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutQuint, 0.25f, 0.015625f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InCirc, 0.5f, 0.1339746f},
        {Ease::OutCirc, 0.5f, 0.8660254f},
        {Ease::InOutCirc, 0.25f, 0.0669873f},
        {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::InBack, 0.3f, -0.0801995f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 0.2f, 0.3025f},
        {Ease::OutBounce, 0.8f, 0.94f},
        {Ease::InBounce, 0.5f, 0.234375f},
    };
    for (const Point& p : points) {
        SCOPED_TRACE(Name(p.ease) + " at " + std::to_string(p.t));
        EXPECT_NEAR(Easing::Evaluate(p.ease, p.t), p.expected, 2e-6f);
    }
}

TEST(Easing, InOutCurvesPassTheMiddleAtHalfTime) {
    const Ease inOut[] = {Ease::InOutSine,  Ease::InOutQuad, Ease::InOutCubic,   Ease::InOutQuart,
                          Ease::InOutQuint, Ease::InOutExpo, Ease::InOutCirc,    Ease::InOutElastic,
                          Ease::InOutBack,  Ease::InOutBounce};
    for (Ease e : inOut) {
        SCOPED_TRACE(Name(e));
        EXPECT_NEAR(Easing::Evaluate(e, 0.5f), 0.5f, 1e-6f);
    }
}

struct Family {
    Ease in, out, inOut;
    bool inOutIsScaledIn;  // InOut's first half is In at double speed, halved
};

// Out is In turned about the centre, out(t) = 1 - in(1 - t). For quad at 0.25 that is 1 - 0.75 *
// 0.75 = 0.4375.
TEST(Easing, OutMirrorsInAndInOutJoinsBothHalves) {
    const Family families[] = {
        {Ease::InSine, Ease::OutSine, Ease::InOutSine, true},
        {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, true},
        {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, true},
        {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart, true},
        {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, true},
        {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo, true},
        {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc, true},
        {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, false},
        {Ease::InBack, Ease::OutBack, Ease::InOutBack, false},
        {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce, true},
    };
    for (const Family& f : families) {
        SCOPED_TRACE(Name(f.in));
        // Samples run 0.05, 0.15 up to about 0.95, so they stay clear of the ends and of the join
        // at 0.5, which have tests of their own.
        for (float t = 0.05f; t < 1.0f; t += 0.1f) {
            EXPECT_NEAR(Easing::Evaluate(f.out, t), 1.0f - Easing::Evaluate(f.in, 1.0f - t), 2e-5f) << t;
            // Every InOut is point-symmetric about the middle.
            EXPECT_NEAR(Easing::Evaluate(f.inOut, t), 1.0f - Easing::Evaluate(f.inOut, 1.0f - t), 2e-5f) << t;
            // Elastic and Back are flagged false and skip this check; their InOut halves are
            // covered by the symmetry check above.
            if (f.inOutIsScaledIn && t < 0.5f) {
                EXPECT_NEAR(Easing::Evaluate(f.inOut, t), Easing::Evaluate(f.in, 2.0f * t) * 0.5f, 2e-5f) << t;
            }
        }
    }
}

TEST(Easing, BackOvershootFollowsItsParameter) {
    // The default overshoot dips about 10 % below the start; no overshoot leaves a plain cubic.
    float lowest = 0.0f;
    // Starting from zero means only values under the start count, so a curve that never dipped
    // would leave 0 and fail the next line.
    for (float t = 0.0f; t <= 1.0f; t += 0.01f) lowest = std::min(lowest, Easing::Evaluate(Ease::InBack, t));
    EXPECT_NEAR(lowest, -0.0997f, 5e-4f);
    // With a zero third argument the curve is t cubed: 0.5 * 0.5 * 0.5 = 0.125, and 1 - 0.125 =
    // 0.875 for Out.
    EXPECT_NEAR(Easing::Evaluate(Ease::InBack, 0.5f, 0.0f), 0.125f, 1e-6f);
    EXPECT_NEAR(Easing::Evaluate(Ease::OutBack, 0.5f, 0.0f), 0.875f, 1e-6f);
    EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.7f), 1.0f);
    EXPECT_LT(Easing::Evaluate(Ease::InOutBack, 0.1f), 0.0f);
    EXPECT_GT(Easing::Evaluate(Ease::InOutBack, 0.9f), 1.0f);
}

}  // namespace
