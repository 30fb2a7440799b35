/*
 * Provides three-component float arithmetic together with two notions of equality. Length,
 * distance and angle helpers build on the component operators and take their arguments by value,
 * so they never change their inputs. Near-zero lengths are caught before dividing, each helper
 * with its own cut-off, and give a zero vector or zero angle in place of NaN. The == operator
 * tolerates small differences, while the exact comparison, hash and equality functors at the end
 * serve containers, where tolerance would break look-ups.
 */
#pragma once

#include <cmath>
#include <cstddef>
#include <cstring>
#include <functional>

namespace engine::math {

// Left-handed, y up, z forward. Single precision in every operation.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    // Squared distance under which two vectors are the same point.
    static constexpr float EQUALITY_SQR_DISTANCE = 9.99999944e-11f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(float x_, float y_) : x(x_), y(y_), z(0.0f) {}

    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }
    static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }

    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector3 normalized() const { return Normalize(*this); }

    // There is no range check: 0 is x, 1 is y and every other index reads z.
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }

    // Lengths of 1e-5 or less give the zero vector, so callers must not assume a unit result. A
    // vector that short loses its direction here.
    static Vector3 Normalize(Vector3 v) {
        float m = v.magnitude();
        return m > 1e-5f ? v / m : zero();
    }
    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) {
        float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
        return std::sqrt(dx * dx + dy * dy + dz * dz);
    }
    static float SqrDistance(Vector3 a, Vector3 b) { return (a - b).sqrMagnitude(); }
    // Clamps t first, so the result never runs past either end; t = 1.5 gives the same point as t
    // = 1.
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
        return LerpUnclamped(a, b, t);
    }
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    // Steps along the straight line by maxDistanceDelta without overshooting: from the origin
    // towards (10, 0, 0) with 3 gives (3, 0, 0). A negative delta moves away from the target.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
        Vector3 d = target - current;
        float sq = d.sqrMagnitude();
        // Squaring drops the sign, so the delta must be tested for being non-negative, or -5 would
        // count as a reach of 5 and snap to the target. The zero test keeps the division below
        // from being 0 / 0 when the delta is negative.
        if (sq == 0.0f || (maxDistanceDelta >= 0.0f && sq <= maxDistanceDelta * maxDistanceDelta)) return target;
        float dist = std::sqrt(sq);
        return current + d / dist * maxDistanceDelta;
    }
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // Dividing by the squared length means onNormal need not be normalised: (3, 4, 0) on (0, 2, 0)
    // gives 8 / 4 = 2 times the normal, so (0, 4, 0).
    static Vector3 Project(Vector3 v, Vector3 onNormal) {
        float sq = Dot(onNormal, onNormal);
        if (sq < 1e-15f) return zero();
        return onNormal * (Dot(v, onNormal) / sq);
    }
    // What is left after removing the part along the normal. A near-zero normal removes nothing
    // and returns v unchanged.
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - Project(v, planeNormal); }
    // Unsigned angle in degrees between two directions.
    static float Angle(Vector3 from, Vector3 to) {
        float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denom < 1e-15f) return 0.0f;
        float d = Dot(from, to) / denom;
        // Rounding can push the cosine of parallel vectors slightly past 1, where acos returns
        // NaN.
        d = d < -1.0f ? -1.0f : (d > 1.0f ? 1.0f : d);
        return std::acos(d) * 57.29578f;
    }
    // The sign comes from which side of the axis the cross product falls on: forward to right
    // around up is +90, right to forward is -90. Exactly opposite vectors have a zero cross
    // product and give +180.
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
        float a = Angle(from, to);
        return Dot(axis, Cross(from, to)) < 0.0f ? -a : a;
    }
    static Vector3 Min(Vector3 a, Vector3 b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
    }
    static Vector3 Max(Vector3 a, Vector3 b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
    }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    Vector3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }

    // Approximate, as engines compare points: squared distance below EQUALITY_SQR_DISTANCE.
    bool operator==(Vector3 o) const { return SqrDistance(*this, o) < EQUALITY_SQR_DISTANCE; }
    bool operator!=(Vector3 o) const { return !(*this == o); }
    // Bitwise-exact comparison, for keyed look-ups.
    bool ExactlyEquals(Vector3 o) const { return x == o.x && y == o.y && z == o.z; }
};

constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

// Exact hashing and equality, for maps keyed by points.
struct Vector3ExactHash {
    // Keys that ExactlyEquals accepts must hash alike, and it treats -0 and +0 as equal although
    // their bits differ, hence the normalising step in bits.
    std::size_t operator()(const Vector3& v) const {
        auto bits = [](float f) {
            if (f == 0.0f) f = 0.0f;  // -0 and +0 are one key
            unsigned u;
            std::memcpy(&u, &f, sizeof u);
            return static_cast<std::size_t>(u);
        };
        std::size_t h = bits(v.x);
        // Multiplying before mixing in the next component makes the order count, so swapping x and
        // y normally changes the hash.
        h = h * 1000003u ^ bits(v.y);
        h = h * 1000003u ^ bits(v.z);
        return h;
    }
};
// Tolerant == cannot serve here: a may match b and b match c without a matching c, and near-equal
// points would hash differently.
struct Vector3ExactEqual {
    bool operator()(const Vector3& a, const Vector3& b) const { return a.ExactlyEquals(b); }
};

}  // namespace engine::math
