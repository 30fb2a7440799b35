/*
 * Builds transform and projection matrices and applies them to points and directions. Vectors are
 * columns, so translation sits in the last column and in a product the right-hand matrix acts
 * first. The builders start from the identity that a default matrix holds, or from zero() where
 * most entries are replaced.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine::math {

Matrix4x4 Matrix4x4::zero() {
    Matrix4x4 r;
    r.data.fill(0.0f);
    return r;
}

Matrix4x4 Matrix4x4::Translate(Vector3 t) {
    Matrix4x4 r;
    r.m(0, 3) = t.x;
    r.m(1, 3) = t.y;
    r.m(2, 3) = t.z;
    return r;
}

Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    Matrix4x4 r;
    // The columns of a rotation matrix are the images of the three axes, so rotating each axis
    // gives the whole matrix.
    Vector3 ax = q * Vector3::right(), ay = q * Vector3::up(), az = q * Vector3::forward();
    r.m(0, 0) = ax.x; r.m(1, 0) = ax.y; r.m(2, 0) = ax.z;
    r.m(0, 1) = ay.x; r.m(1, 1) = ay.y; r.m(2, 1) = ay.z;
    r.m(0, 2) = az.x; r.m(1, 2) = az.y; r.m(2, 2) = az.z;
    return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 s) {
    Matrix4x4 r;
    r.m(0, 0) = s.x;
    r.m(1, 1) = s.y;
    r.m(2, 2) = s.z;
    return r;
}

// Scales first, then rotates, then translates, so the scale follows the object's own axes and the
// offset is not scaled.
Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion q, Vector3 s) { return Translate(t) * Rotate(q) * Scale(s); }

// Maps each range linearly onto [-1, 1]: with l = 0 and r = 800, x = 800 gives 2 - 1 = 1. The two
// bounds of an axis must differ, as their difference is a divisor.
Matrix4x4 Matrix4x4::Ortho(float l, float r, float b, float t, float n, float f) {
    Matrix4x4 o;
    o.m(0, 0) = 2.0f / (r - l);
    o.m(1, 1) = 2.0f / (t - b);
    o.m(2, 2) = 2.0f / (f - n);
    o.m(0, 3) = -(r + l) / (r - l);
    o.m(1, 3) = -(t + b) / (t - b);
    o.m(2, 3) = -(f + n) / (f - n);
    return o;
}

Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float n, float f) {
    Matrix4x4 p = zero();
    float c = 1.0f / std::tan(fov * Mathf::Deg2Rad * 0.5f);
    p.m(0, 0) = c / aspect;
    p.m(1, 1) = c;
    p.m(2, 2) = (f + n) / (f - n);
    p.m(2, 3) = -2.0f * f * n / (f - n);
    // Puts the view depth into w for the later divide. With n = 1 and f = 3 the z row is 2z - 3,
    // so z = 1 gives -1 and z = 3 gives 3 / 3 = 1.
    p.m(3, 2) = 1.0f;
    return p;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r = zero();
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            float s = 0.0f;
            for (int k = 0; k < 4; ++k) s += m(row, k) * o.m(k, col);
            r.m(row, col) = s;
        }
    return r;
}

Vector4 Matrix4x4::operator*(Vector4 v) const {
    return {m(0, 0) * v.x + m(0, 1) * v.y + m(0, 2) * v.z + m(0, 3) * v.w,
            m(1, 0) * v.x + m(1, 1) * v.y + m(1, 2) * v.z + m(1, 3) * v.w,
            m(2, 0) * v.x + m(2, 1) * v.y + m(2, 2) * v.z + m(2, 3) * v.w,
            m(3, 0) * v.x + m(3, 1) * v.y + m(3, 2) * v.z + m(3, 3) * v.w};
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    Vector4 r = *this * Vector4(p, 1.0f);
    // A point with w = 0 has no finite image; it is returned undivided.
    float w = r.w != 0.0f ? 1.0f / r.w : 1.0f;
    return {r.x * w, r.y * w, r.z * w};
}

// Ignores the bottom row, so it matches MultiplyPoint only for matrices whose last row is 0, 0, 0,
// 1.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    return {m(0, 0) * p.x + m(0, 1) * p.y + m(0, 2) * p.z + m(0, 3),
            m(1, 0) * p.x + m(1, 1) * p.y + m(1, 2) * p.z + m(1, 3),
            m(2, 0) * p.x + m(2, 1) * p.y + m(2, 2) * p.z + m(2, 3)};
}

// Leaves out the translation column: directions turn and scale but don't move.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {m(0, 0) * v.x + m(0, 1) * v.y + m(0, 2) * v.z,
            m(1, 0) * v.x + m(1, 1) * v.y + m(1, 2) * v.z,
            m(2, 0) * v.x + m(2, 1) * v.y + m(2, 2) * v.z};
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) r.m(row, col) = m(col, row);
    return r;
}

Matrix4x4 Matrix4x4::inverse() const {
    // Gauss-Jordan with partial pivoting on a double copy.
    double a[4][8];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            a[r][c] = m(r, c);
            // The right half starts as the identity and goes through the same row steps, so it
            // holds the inverse once the left half has become the identity.
            a[r][c + 4] = r == c ? 1.0 : 0.0;
        }
    for (int col = 0; col < 4; ++col) {
        int pivot = col;
        for (int r = col + 1; r < 4; ++r)
            if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
        // The limit is absolute, so a scale of 1e-13 on one axis already counts as singular.
        if (std::fabs(a[pivot][col]) < 1e-12) return zero();
        if (pivot != col)
            for (int c = 0; c < 8; ++c) std::swap(a[col][c], a[pivot][c]);
        double inv = 1.0 / a[col][col];
        for (int c = 0; c < 8; ++c) a[col][c] *= inv;
        for (int r = 0; r < 4; ++r) {
            // Clears the column above the pivot as well as below, so no back substitution is
            // needed.
            if (r == col) continue;
            double f = a[r][col];
            for (int c = 0; c < 8; ++c) a[r][c] -= f * a[col][c];
        }
    }
    Matrix4x4 out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) out.m(r, c) = static_cast<float>(a[r][c + 4]);
    return out;
}

}  // namespace engine::math
