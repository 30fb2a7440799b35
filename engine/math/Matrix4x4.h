#pragma once

#include <array>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine::math {

// 4×4 matrix stored column by column (as OpenGL takes it); m(row, column).
struct Matrix4x4 {
    std::array<float, 16> data{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4x4 identity() { return {}; }
    static Matrix4x4 zero();
    static Matrix4x4 Translate(Vector3 t);
    static Matrix4x4 Rotate(Quaternion q);
    static Matrix4x4 Scale(Vector3 s);
    static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
    // Left-handed orthographic projection to clip space [-1, 1] on every axis.
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    static Matrix4x4 Perspective(float fovDegrees, float aspect, float zNear, float zFar);

    float& m(int row, int col) { return data[static_cast<std::size_t>(col * 4 + row)]; }
    float m(int row, int col) const { return data[static_cast<std::size_t>(col * 4 + row)]; }

    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector4 operator*(Vector4 v) const;
    // Point with the projective divide.
    Vector3 MultiplyPoint(Vector3 p) const;
    // Point through the affine part only.
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    Vector3 MultiplyVector(Vector3 v) const;
    Matrix4x4 transpose() const;
    // General inverse; a singular matrix gives the zero matrix.
    Matrix4x4 inverse() const;
};

}  // namespace engine::math
