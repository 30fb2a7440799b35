/*
 * Builds, combines and reads rotations held as quaternions. Angles come in and go out in degrees
 * and are halved in radians inside. Rotating vectors and the conversion to a matrix assume unit
 * length, which the builders provide and the blends restore by normalizing. Zero-length input
 * mostly falls back to the identity, and since q and -q are the same rotation, comparisons and
 * blends deal with the sign.
 */
#include "engine/math/Quaternion.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine::math {

namespace {

// Rotation matrix entries (row, column) of a unit quaternion.
struct Basis {
    float m[3][3];
};

Basis ToBasis(Quaternion q) {
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Basis b{};
    b.m[0][0] = 1.0f - 2.0f * (yy + zz);
    b.m[0][1] = 2.0f * (xy - wz);
    b.m[0][2] = 2.0f * (xz + wy);
    b.m[1][0] = 2.0f * (xy + wz);
    b.m[1][1] = 1.0f - 2.0f * (xx + zz);
    b.m[1][2] = 2.0f * (yz - wx);
    b.m[2][0] = 2.0f * (xz - wy);
    b.m[2][1] = 2.0f * (yz + wx);
    b.m[2][2] = 1.0f - 2.0f * (xx + yy);
    return b;
}

// Columns are the rotated x, y and z axes.
Quaternion FromAxes(Vector3 ax, Vector3 ay, Vector3 az) {
    float m00 = ax.x, m01 = ay.x, m02 = az.x;
    float m10 = ax.y, m11 = ay.y, m12 = az.y;
    float m20 = ax.z, m21 = ay.z, m22 = az.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch takes the root for a component that is large, so the divisor stays well away
    // from zero. A half turn about x has trace -1 and m00 = 1, so the second branch gives s = 4
    // and x = 1.
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Quaternion::Normalize(q);
}

float Normalize360(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0.0f) r += 360.0f;
    // A tiny negative angle plus 360 can round to 360 itself; this brings it back to 0 and keeps
    // the range half open.
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

}  // namespace

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    float hx = xDeg * Mathf::Deg2Rad * 0.5f;
    float hy = yDeg * Mathf::Deg2Rad * 0.5f;
    float hz = zDeg * Mathf::Deg2Rad * 0.5f;
    Quaternion qx{std::sin(hx), 0.0f, 0.0f, std::cos(hx)};
    Quaternion qy{0.0f, std::sin(hy), 0.0f, std::cos(hy)};
    Quaternion qz{0.0f, 0.0f, std::sin(hz), std::cos(hz)};
    // Turns about z first, then x, then y. eulerAngles reads the angles back in this same order,
    // so the two must change together.
    return qy * qx * qz;
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = Vector3::Normalize(axis);
    // Normalize left no direction to turn about, so there is no rotation.
    if (n.sqrMagnitude() == 0.0f) return identity();
    float h = degrees * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 az = Vector3::Normalize(forward);
    if (az.sqrMagnitude() == 0.0f) return identity();
    // Up cross forward gives right in this left-handed setup: (0, 1, 0) x (0, 0, 1) = (1, 0, 0).
    Vector3 ax = Vector3::Cross(up, az);
    if (ax.sqrMagnitude() < 1e-12f) {
        // Up is parallel to forward: turn the z axis onto forward by the shortest arc.
        return FromToRotation(Vector3::forward(), az);
    }
    ax = Vector3::Normalize(ax);
    // Up is worked out anew, so the given one need not be perpendicular to forward; it only sets
    // the roll.
    Vector3 ay = Vector3::Cross(az, ax);
    return FromAxes(ax, ay, az);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 f = Vector3::Normalize(from);
    Vector3 t = Vector3::Normalize(to);
    if (f.sqrMagnitude() == 0.0f || t.sqrMagnitude() == 0.0f) return identity();
    float d = Vector3::Dot(f, t);
    if (d >= 1.0f - 1e-6f) return identity();
    if (d <= -1.0f + 1e-6f) {
        // Opposite vectors have a zero cross product, so any perpendicular axis serves for the
        // half turn. The x axis is tried first, and the y axis when f lies along x.
        Vector3 axis = Vector3::Cross(Vector3::right(), f);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), f);
        return AngleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::Cross(f, t);
    // The cross product and 1 + dot are in the ratio of the half angle's sine to its cosine, so no
    // trigonometry is needed. For a right angle, length 1 and w = 1 normalize to 0.707 each.
    return Normalize({c.x, c.y, c.z, 1.0f + d});
}

Quaternion Quaternion::Inverse(Quaternion q) {
    float n = Dot(q, q);
    if (n == 0.0f) return identity();
    // Dividing by the squared length makes this a true inverse for quaternions that are not unit
    // length too.
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quaternion Quaternion::Normalize(Quaternion q) {
    float m = std::sqrt(Dot(q, q));
    if (m < Mathf::Epsilon) return identity();
    return {q.x / m, q.y / m, q.z / m, q.w / m};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    float d = std::fabs(Dot(a, b));
    if (d > 1.0f) d = 1.0f;
    // Near 1 the arc cosine mostly magnifies rounding, so rotations less than about 0.16 degrees
    // apart count as equal.
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float d = Dot(a, b);
    if (d < 0.0f) {  // the short way round
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // At small angles the sine below nears zero, so a normalized straight blend stands in; over
    // such a short arc the difference is tiny.
    if (d > 0.9995f) {
        return Normalize({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                          a.w + (b.w - a.w) * t});
    }
    float theta = std::acos(d);
    float s = std::sin(theta);
    // The weights are 1 and 0 at t = 0, and 0 and 1 at t = 1, with constant turning speed in
    // between.
    float wa = std::sin((1.0f - t) * theta) / s;
    float wb = std::sin(t * theta) / s;
    return Normalize({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

// Cheaper than Slerp and follows the same path, but the turning speed varies along the way.
Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    return Normalize({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // Capped at 1 so it doesn't overshoot: 90 degrees apart with a step of 30 gives t = 1/3. A
    // negative step turns away from the target.
    return SlerpUnclamped(from, to, std::fmin(1.0f, maxDegreesDelta / angle));
}

Vector3 Quaternion::eulerAngles() const {
    Basis b = ToBasis(Normalize(*this));
    // For the order used in Euler, this matrix entry is minus the sine of the x angle.
    float sinX = -b.m[1][2];
    float ex, ey, ez;
    if (sinX >= 0.99999f || sinX <= -0.99999f) {
        // Gimbal lock: x is ±90°, put all of the remaining turn into y.
        ex = sinX > 0.0f ? 90.0f : -90.0f;
        // Here y and z turn about the same line, so only their combination can be known; z is set
        // to 0 and y carries it.
        ey = std::atan2(-b.m[2][0], b.m[0][0]) * Mathf::Rad2Deg;
        ez = 0.0f;
    } else {
        ex = std::asin(sinX) * Mathf::Rad2Deg;
        ey = std::atan2(b.m[0][2], b.m[2][2]) * Mathf::Rad2Deg;
        ez = std::atan2(b.m[1][0], b.m[1][1]) * Mathf::Rad2Deg;
    }
    // Moves the angles into [0, 360), so -30 is reported as 330.
    return {Normalize360(ex), Normalize360(ey), Normalize360(ez)};
}

// Applies the same matrix that ToBasis builds, written out with doubled terms, and so needs a unit
// quaternion.
Vector3 Quaternion::operator*(Vector3 v) const {
    float x2 = x * 2.0f, y2 = y * 2.0f, z2 = z * 2.0f;
    float xx = x * x2, yy = y * y2, zz = z * z2;
    float xy = x * y2, xz = x * z2, yz = y * z2;
    float wx = w * x2, wy = w * y2, wz = w * z2;
    return {(1.0f - (yy + zz)) * v.x + (xy - wz) * v.y + (xz + wy) * v.z,
            (xy + wz) * v.x + (1.0f - (xx + zz)) * v.y + (yz - wx) * v.z,
            (xz - wy) * v.x + (yz + wx) * v.y + (1.0f - (xx + yy)) * v.z};
}

}  // namespace engine::math
