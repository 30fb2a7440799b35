/*
 * Pins the conventions of the rotation math: the order in which Euler angles apply, the range they
 * read back in, where a look rotation points, and how interpolation, inverse and matrices agree
 * with it. Vectors go through one helper that compares component by component within a tolerance,
 * while quaternions use their own ==. The last test separates approximate from exact equality of
 * vectors.
 */
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include "engine/math/Matrix4x4.h"

using engine::math::Matrix4x4;
using engine::math::Quaternion;
using engine::math::Vector3;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps) << "x";
    EXPECT_NEAR(a.y, b.y, eps) << "y";
    EXPECT_NEAR(a.z, b.z, eps) << "z";
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
    // z first turns +x towards +y; then x 90 turns +y towards +z; then y 90 turns +z towards +x.
    Quaternion q = Quaternion::Euler(90, 90, 90);
    // Of the six possible orders, only this one brings +x back to itself; y first and z last, for
    // example, would end at -x.
    ExpectNear(q * Vector3::right(), Vector3::right());
    // In a product the rightmost rotation acts first, so z stands last.
    Quaternion composed = Quaternion::Euler(0, 90, 0) * Quaternion::Euler(90, 0, 0) * Quaternion::Euler(0, 0, 90);
    EXPECT_TRUE(q == composed);
}

struct EulerCase {
    Vector3 in;
    Vector3 readBack;
};

class EulerReadBack : public testing::TestWithParam<EulerCase> {};

TEST_P(EulerReadBack, AnglesComeBackInZeroTo360) {
    Vector3 e = Quaternion::Euler(GetParam().in).eulerAngles();
    ExpectNear(e, GetParam().readBack, 2e-3f);
    for (float v : {e.x, e.y, e.z}) {
        EXPECT_GE(v, 0.0f);
        EXPECT_LT(v, 360.0f);
    }
}

// Negative and oversized inputs come back shifted by a full turn: -90 + 360 = 270 and 450 - 360 =
// 90.
INSTANTIATE_TEST_SUITE_P(Cases, EulerReadBack,
                         testing::Values(EulerCase{{0, 0, 0}, {0, 0, 0}}, EulerCase{{10, 20, 30}, {10, 20, 30}},
                                         EulerCase{{0, -90, 0}, {0, 270, 0}}, EulerCase{{-30, 0, 0}, {330, 0, 0}},
                                         EulerCase{{0, 450, 0}, {0, 90, 0}}, EulerCase{{45, 200, 300}, {45, 200, 300}}));

TEST(Quaternion, LookRotationPointsForwardAlongTheDirection) {
    Vector3 dir = Vector3(1, 0, 1).normalized();
    Quaternion q = Quaternion::LookRotation(dir);
    ExpectNear(q * Vector3::forward(), dir);
    ExpectNear(q * Vector3::up(), Vector3::up());
    EXPECT_NEAR(q.eulerAngles().y, 45.0f, 1e-3f);
    // A zero vector has no direction to look along, so the result falls back to no rotation.
    EXPECT_TRUE(Quaternion::LookRotation(Vector3::zero()) == Quaternion::identity());
    // Forward parallel to up still gives a rotation that looks that way.
    ExpectNear(Quaternion::LookRotation(Vector3::up()) * Vector3::forward(), Vector3::up());
}

TEST(Quaternion, AngleAndSlerp) {
    Quaternion a = Quaternion::Euler(0, 10, 0), b = Quaternion::Euler(0, 100, 0);
    EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Slerp(a, b, 0.5f).eulerAngles().y, 55.0f, 1e-3f);
    EXPECT_TRUE(Quaternion::Slerp(a, b, 2.0f) == b) << "clamped";
    // Short way: 350° to 10° passes 0°.
    EXPECT_NEAR(Quaternion::Slerp(Quaternion::Euler(0, 350, 0), Quaternion::Euler(0, 10, 0), 0.5f).eulerAngles().y,
                0.0f, 1e-2f);
    // An arc cosine is steep near 1, so slight rounding could show up here as a visible angle.
    EXPECT_NEAR(Quaternion::Angle(a, a), 0.0f, 1e-6f);
}

TEST(Quaternion, InverseUndoesAndMatrixAgrees) {
    Quaternion q = Quaternion::Euler(12, 34, 56);
    Vector3 v(1, 2, 3);
    ExpectNear(Quaternion::Inverse(q) * (q * v), v);
    // TRS scales first, then rotates, then moves, which the next expectation spells out by hand.
    Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, q, {2, 2, 2});
    ExpectNear(m.MultiplyPoint3x4(v), Vector3(1, 2, 3) + q * (v * 2.0f));
    ExpectNear(m.inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(v)), v);
}

TEST(Vector3, EqualityIsApproximateExactnessIsSeparate) {
    Vector3 a(1, 2, 3);
    Vector3 b(1, 2, 3.000001f);
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a.ExactlyEquals(b));
    EXPECT_FALSE(a == Vector3(1, 2, 3.0001f));
    // Zero and minus zero compare equal but differ in their bits, so the hash has to bring them
    // together.
    EXPECT_EQ(engine::math::Vector3ExactHash{}(Vector3(0, -0.0f, 0)), engine::math::Vector3ExactHash{}(Vector3()));
}

}  // namespace
