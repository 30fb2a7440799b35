/*
 * Answers overlap, ray, nearest-point, containment and bounds queries for spheres, oriented boxes
 * and capsules. The shape-level calls pick a routine by the shape's kind. Box routines move the
 * point, segment or ray into the box's own frame, where faces are axis-aligned; capsules reduce to
 * their core segment p0-p1 plus a radius. Overlap and containment tests compare squared distances
 * and so avoid square roots. No state is kept between calls. The maths takes box axes to be
 * orthonormal and ray directions to be unit length.
 */
#include "engine/physics/ShapeQueries.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/math/Mathf.h"

namespace engine::physics {

using engine::math::Mathf;
using engine::math::Ray;
using engine::math::Vector3;
using Kind = ColliderShape::Kind;

namespace {

// Squared lengths below this are treated as a point (degenerate segment).
constexpr float DEGENERATE_SQR = 1e-12f;
// Added to the rotation terms of the box-box test so that parallel edges give no false separation.
constexpr float SAT_EPSILON = 1e-6f;

// Dot products undo FromBoxLocal only while the axes are orthonormal; scaled or skewed axes would
// distort the distances measured in this frame.
Vector3 ToBoxLocal(const ColliderShape& box, Vector3 p) {
    Vector3 d = p - box.center;
    return {Vector3::Dot(d, box.axes[0]), Vector3::Dot(d, box.axes[1]), Vector3::Dot(d, box.axes[2])};
}

Vector3 FromBoxLocal(const ColliderShape& box, Vector3 l) {
    return box.center + box.axes[0] * l.x + box.axes[1] * l.y + box.axes[2] * l.z;
}

// Only the part of a coordinate beyond a face counts, so points inside or on the box give exactly
// 0, which Contains relies on. With half extents (1, 1, 1), the point (3, 0, -2) gives 4 + 0 + 1 =
// 5.
float SqrDistanceToLocalBox(Vector3 local, Vector3 e) {
    float sum = 0.0f;
    for (int i = 0; i < 3; ++i) {
        float v = local[i];
        float excess = v < -e[i] ? -e[i] - v : (v > e[i] ? v - e[i] : 0.0f);
        sum += excess * excess;
    }
    return sum;
}

Vector3 ClosestPointOnBox(const ColliderShape& box, Vector3 p) {
    Vector3 l = ToBoxLocal(box, p);
    for (int i = 0; i < 3; ++i) l[i] = Mathf::Clamp(l[i], -box.halfExtents[i], box.halfExtents[i]);
    return FromBoxLocal(box, l);
}

// Separating axis test: the boxes are apart when their projections leave a gap on one of 15 axes,
// namely three face axes of each box and nine edge cross products. The first gap ends the test,
// and the strict comparisons let touching boxes overlap.
bool BoxBox(const ColliderShape& a, const ColliderShape& b) {
    float R[3][3];
    float AbsR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            R[i][j] = Vector3::Dot(a.axes[i], b.axes[j]);
            AbsR[i][j] = std::fabs(R[i][j]) + SAT_EPSILON;
        }
    Vector3 tw = b.center - a.center;
    float t[3] = {Vector3::Dot(tw, a.axes[0]), Vector3::Dot(tw, a.axes[1]), Vector3::Dot(tw, a.axes[2])};
    float ae[3] = {a.halfExtents.x, a.halfExtents.y, a.halfExtents.z};
    float be[3] = {b.halfExtents.x, b.halfExtents.y, b.halfExtents.z};

    for (int i = 0; i < 3; ++i) {
        // How far b reaches along a's axis i. If b has half extents (1, 1, 1) and is turned 45
        // degrees about a's z, its reach on x is 0.707 + 0.707, about 1.414; with ae[0] = 1, a gap
        // needs centres more than 2.414 apart on x.
        float rb = be[0] * AbsR[i][0] + be[1] * AbsR[i][1] + be[2] * AbsR[i][2];
        if (std::fabs(t[i]) > ae[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        float ra = ae[0] * AbsR[0][j] + ae[1] * AbsR[1][j] + ae[2] * AbsR[2][j];
        float proj = t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j];
        if (std::fabs(proj) > ra + be[j]) return false;
    }
    // The nine edge-edge axes A_i x B_j.
    for (int i = 0; i < 3; ++i) {
        int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            // The cross product is perpendicular to A_i and B_j, so those two extents drop out. It
            // is not normalised: both reaches and the projection carry the same length factor,
            // which leaves the comparison valid.
            float ra = ae[i1] * AbsR[i2][j] + ae[i2] * AbsR[i1][j];
            float rb = be[j1] * AbsR[i][j2] + be[j2] * AbsR[i][j1];
            float proj = t[i2] * R[i1][j] - t[i1] * R[i2][j];
            if (std::fabs(proj) > ra + rb) return false;
        }
    }
    return true;
}

// Entry distance of a ray into a sphere; false when it misses or starts strictly inside.
bool RaySphere(Vector3 origin, Vector3 dir, Vector3 center, float radius, float& t) {
    // Solves t*t + 2*b*t + c = 0; the leading coefficient is taken as 1, hence the need for a unit
    // dir. Starting 5 in front of the centre with radius 2: b = -5, c = 21, disc = 4, t = 3.
    Vector3 m = origin - center;
    float b = Vector3::Dot(m, dir);
    float c = Vector3::Dot(m, m) - radius * radius;
    if (c < 0.0f) return false;
    // Outside and heading away. A start on the surface (c = 0) goes on: pointing inwards gives t =
    // 0, pointing outwards gives t = -2b, which the last line refuses.
    if (c > 0.0f && b > 0.0f) return false;
    float disc = b * b - c;
    if (disc < 0.0f) return false;
    t = -b - std::sqrt(disc);
    return t >= 0.0f;
}

// Slab test: each axis narrows the range [tMin, tMax] in which the ray is between that pair of
// faces. The last slab entered gives the hit and its normal.
bool RayBox(const ColliderShape& box, const Ray& ray, float& tHit, Vector3& normal) {
    Vector3 o = ToBoxLocal(box, ray.origin);
    Vector3 d{Vector3::Dot(ray.direction, box.axes[0]), Vector3::Dot(ray.direction, box.axes[1]),
              Vector3::Dot(ray.direction, box.axes[2])};
    const Vector3& e = box.halfExtents;
    if (std::fabs(o.x) < e.x && std::fabs(o.y) < e.y && std::fabs(o.z) < e.z) return false;
    float tMin = -Mathf::Infinity, tMax = Mathf::Infinity;
    int enterAxis = -1;
    float enterSign = 0.0f;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to these faces never crosses them, and dividing by zero could give NaN.
        // Its origin alone decides whether it can hit.
        if (d[i] == 0.0f) {
            if (o[i] < -e[i] || o[i] > e[i]) return false;
            continue;
        }
        float t1 = (-e[i] - o[i]) / d[i];
        float t2 = (e[i] - o[i]) / d[i];
        // Entering through the face the ray runs towards.
        float sign = d[i] > 0.0f ? -1.0f : 1.0f;
        if (t1 > t2) std::swap(t1, t2);
        // Strict, so when a ray enters two slabs at once, at an edge or corner, the lower axis
        // supplies the normal.
        if (t1 > tMin) {
            tMin = t1;
            enterAxis = i;
            enterSign = sign;
        }
        tMax = std::min(tMax, t2);
        if (tMin > tMax) return false;
    }
    // A negative tMin means the box lies behind, or the ray leaves a face it started on. The
    // enterAxis check also guards the index below.
    if (enterAxis < 0 || tMin < 0.0f) return false;
    tHit = tMin;
    normal = box.axes[static_cast<std::size_t>(enterAxis)] * enterSign;
    return true;
}

// Treats the capsule as two end balls and a cylinder between them. As the ray starts outside all
// three, the smallest entry distance is where it enters their union.
bool RayCapsule(const ColliderShape& cap, const Ray& ray, float& tHit, Vector3& normal) {
    Vector3 o = ray.origin, d = ray.direction;
    float r = cap.radius;
    Vector3 closest = ShapeQueries::ClosestPointOnSegment(o, cap.p0, cap.p1);
    // Without this, a ray starting in the middle of the capsule could report an end ball's surface
    // buried inside the solid.
    if (Vector3::SqrDistance(o, closest) < r * r) return false;
    bool found = false;
    float best = Mathf::Infinity;
    Vector3 bestNormal;
    auto consider = [&](float t, Vector3 n) {
        if (t >= 0.0f && t < best) {
            best = t;
            bestNormal = n;
            found = true;
        }
    };
    float t = 0.0f;
    if (RaySphere(o, d, cap.p0, r, t)) consider(t, Vector3::Normalize(o + d * t - cap.p0));
    if (RaySphere(o, d, cap.p1, r, t)) consider(t, Vector3::Normalize(o + d * t - cap.p1));
    Vector3 axis = cap.p1 - cap.p0;
    float len2 = axis.sqrMagnitude();
    if (len2 > DEGENERATE_SQR) {
        float len = std::sqrt(len2);
        Vector3 u = axis / len;
        Vector3 m = o - cap.p0;
        // Removing the part along the axis leaves a ray against a circle in the perpendicular
        // plane. dPerp is no longer unit length, so the quadratic keeps its coefficient a.
        Vector3 mPerp = m - u * Vector3::Dot(m, u);
        Vector3 dPerp = d - u * Vector3::Dot(d, u);
        float a = Vector3::Dot(dPerp, dPerp);
        float b = Vector3::Dot(mPerp, dPerp);
        float c = Vector3::Dot(mPerp, mPerp) - r * r;
        float disc = b * b - a * c;
        // With a near zero the ray runs along the axis and can enter only through an end ball;
        // skipping also avoids the division.
        if (a > DEGENERATE_SQR && disc >= 0.0f) {
            float tb = (-b - std::sqrt(disc)) / a;
            float s = Vector3::Dot(m + d * tb, u);
            // The quadratic describes an endless cylinder; s limits the hit to the stretch between
            // p0 and p1, and the balls cover the rest.
            if (tb >= 0.0f && s >= 0.0f && s <= len) {
                Vector3 p = o + d * tb;
                consider(tb, Vector3::Normalize(p - (cap.p0 + u * s)));
            }
        }
    }
    if (!found) return false;
    tHit = best;
    normal = bestNormal;
    return true;
}

}  // namespace

Vector3 ShapeQueries::ClosestPointOnSegment(Vector3 point, Vector3 a, Vector3 b) {
    Vector3 ab = b - a;
    float len2 = Vector3::Dot(ab, ab);
    if (len2 <= DEGENERATE_SQR) return a;
    float t = Mathf::Clamp01(Vector3::Dot(point - a, ab) / len2);
    return a + ab * t;
}

// Finds the nearest pair on the two infinite lines, clamps s to the first segment and derives t
// from it. If t falls outside [0, 1], it is clamped to that end and s is computed again for the
// fixed point. Degenerate segments are handled as points first, to avoid dividing by zero.
float ShapeQueries::SegmentSegmentSqrDistance(Vector3 p0, Vector3 p1, Vector3 q0, Vector3 q1) {
    Vector3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
    float a = Vector3::Dot(d1, d1), e = Vector3::Dot(d2, d2), f = Vector3::Dot(d2, r);
    float s = 0.0f, t = 0.0f;
    if (a <= DEGENERATE_SQR && e <= DEGENERATE_SQR) return Vector3::Dot(r, r);
    if (a <= DEGENERATE_SQR) {
        t = Mathf::Clamp01(f / e);
    } else {
        float c = Vector3::Dot(d1, r);
        if (e <= DEGENERATE_SQR) {
            s = Mathf::Clamp01(-c / a);
        } else {
            float b = Vector3::Dot(d1, d2);
            float denom = a * e - b * b;
            // Parallel segments: any s works; start from p0 and let the clamps find the pair.
            s = denom > 0.0f ? Mathf::Clamp01((b * f - c * e) / denom) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0.0f) {
                t = 0.0f;
                s = Mathf::Clamp01(-c / a);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = Mathf::Clamp01((b - c) / a);
            }
        }
    }
    return Vector3::SqrDistance(p0 + d1 * s, q0 + d2 * t);
}

float ShapeQueries::SegmentBoxSqrDistance(Vector3 a, Vector3 b, const ColliderShape& box) {
    // The squared distance along the segment is convex and piecewise quadratic; its pieces change
    // where the segment crosses a face plane. The minimum is at a piece's end or at a piece's vertex.
    Vector3 s0 = ToBoxLocal(box, a);
    Vector3 d = ToBoxLocal(box, b) - s0;
    const Vector3& e = box.halfExtents;
    // Room for the worst case: both ends plus two face planes on each of three axes, 2 + 6 = 8.
    float ts[8];
    int n = 0;
    ts[n++] = 0.0f;
    ts[n++] = 1.0f;
    for (int i = 0; i < 3; ++i) {
        if (d[i] == 0.0f) continue;
        for (float bound : {-e[i], e[i]}) {
            float t = (bound - s0[i]) / d[i];
            if (t > 0.0f && t < 1.0f) ts[n++] = t;
        }
    }
    std::sort(ts, ts + n);
    float best = SqrDistanceToLocalBox(s0, e);
    auto eval = [&](float t) { best = std::min(best, SqrDistanceToLocalBox(s0 + d * t, e)); };
    for (int k = 0; k < n; ++k) eval(ts[k]);
    for (int k = 0; k + 1 < n; ++k) {
        float t0 = ts[k], t1 = ts[k + 1];
        // No coordinate changes sides between neighbouring crossings, so the midpoint tells which
        // faces the whole piece lies beyond.
        Vector3 mid = s0 + d * ((t0 + t1) * 0.5f);
        float qa = 0.0f, qb = 0.0f;
        for (int i = 0; i < 3; ++i) {
            float bound;
            if (mid[i] < -e[i]) bound = -e[i];
            else if (mid[i] > e[i]) bound = e[i];
            else continue;
            qa += d[i] * d[i];
            qb += d[i] * (s0[i] - bound);
        }
        // Here the squared distance is qa*t*t + 2*qb*t + constant, lowest at -qb/qa; the clamp
        // keeps t where that formula holds. For half extents 1, s0 = (0, 3, 0) and d = (3, -3, 0),
        // the piece from 1/3 to 2/3 has qa = 18, qb = -9, so t = 0.5 and the result is 0.5.
        if (qa > 0.0f) eval(Mathf::Clamp(-qb / qa, t0, t1));
    }
    return best;
}

bool ShapeQueries::Overlap(const ColliderShape& first, const ColliderShape& second) {
    const ColliderShape* a = &first;
    const ColliderShape* b = &second;
    // Ordering the pair halves the mixed cases. The switch needs Kind to rank Sphere, then Box,
    // then Capsule; another order would send pairs to the wrong branch.
    if (static_cast<int>(a->kind) > static_cast<int>(b->kind)) std::swap(a, b);
    switch (a->kind) {
        case Kind::Sphere: {
            float r = a->radius;
            switch (b->kind) {
                case Kind::Sphere: {
                    float rs = r + b->radius;
                    return Vector3::SqrDistance(a->center, b->center) <= rs * rs;
                }
                case Kind::Box:
                    return Vector3::SqrDistance(ClosestPointOnBox(*b, a->center), a->center) <= r * r;
                case Kind::Capsule: {
                    float rs = r + b->radius;
                    Vector3 q = ClosestPointOnSegment(a->center, b->p0, b->p1);
                    return Vector3::SqrDistance(q, a->center) <= rs * rs;
                }
            }
            break;
        }
        case Kind::Box:
            if (b->kind == Kind::Box) return BoxBox(*a, *b);
            return SegmentBoxSqrDistance(b->p0, b->p1, *a) <= b->radius * b->radius;
        case Kind::Capsule: {
            float rs = a->radius + b->radius;
            return SegmentSegmentSqrDistance(a->p0, a->p1, b->p0, b->p1) <= rs * rs;
        }
    }
    return false;
}

bool ShapeQueries::Raycast(const ColliderShape& shape, const Ray& ray, float maxDistance, RaycastHit& hit) {
    // Written as a negation so that a NaN distance is refused too.
    if (!(maxDistance >= 0.0f) || ray.direction.sqrMagnitude() == 0.0f) return false;
    float t = 0.0f;
    Vector3 normal;
    bool found = false;
    switch (shape.kind) {
        case Kind::Sphere:
            found = RaySphere(ray.origin, ray.direction, shape.center, shape.radius, t);
            if (found) normal = Vector3::Normalize(ray.GetPoint(t) - shape.center);
            break;
        case Kind::Box:
            found = RayBox(shape, ray, t, normal);
            break;
        case Kind::Capsule:
            found = RayCapsule(shape, ray, t, normal);
            break;
    }
    // A miss returns before `hit` is touched, so a caller's earlier result survives.
    if (!found || !(t <= maxDistance)) return false;
    hit.point = ray.GetPoint(t);
    hit.normal = normal;
    hit.distance = t;
    return true;
}

Vector3 ShapeQueries::ClosestPoint(const ColliderShape& shape, Vector3 point) {
    switch (shape.kind) {
        case Kind::Box:
            return ClosestPointOnBox(shape, point);
        case Kind::Sphere:
        case Kind::Capsule: {
            Vector3 core = shape.kind == Kind::Sphere ? shape.center : ClosestPointOnSegment(point, shape.p0, shape.p1);
            Vector3 offset = point - core;
            float d2 = offset.sqrMagnitude();
            if (d2 <= shape.radius * shape.radius) return point;
            // Reached only when d2 exceeds the squared radius, so the square root is never zero.
            return core + offset * (shape.radius / std::sqrt(d2));
        }
    }
    return point;
}

bool ShapeQueries::Contains(const ColliderShape& shape, Vector3 point) {
    switch (shape.kind) {
        case Kind::Sphere:
            return Vector3::SqrDistance(point, shape.center) <= shape.radius * shape.radius;
        case Kind::Box:
            return SqrDistanceToLocalBox(ToBoxLocal(shape, point), shape.halfExtents) == 0.0f;
        case Kind::Capsule:
            return Vector3::SqrDistance(point, ClosestPointOnSegment(point, shape.p0, shape.p1)) <=
                   shape.radius * shape.radius;
    }
    return false;
}

Bounds ShapeQueries::GetBounds(const ColliderShape& shape) {
    switch (shape.kind) {
        case Kind::Sphere: {
            Bounds b;
            b.center = shape.center;
            b.extents = {shape.radius, shape.radius, shape.radius};
            return b;
        }
        // Sums each box axis's reach along the world axis. A box with half extents (1, 1, 1)
        // turned 45 degrees about z gets extents of about (1.414, 1.414, 1).
        case Kind::Box: {
            Bounds b;
            b.center = shape.center;
            for (int j = 0; j < 3; ++j)
                b.extents[j] = std::fabs(shape.axes[0][j]) * shape.halfExtents.x +
                               std::fabs(shape.axes[1][j]) * shape.halfExtents.y +
                               std::fabs(shape.axes[2][j]) * shape.halfExtents.z;
            return b;
        }
        case Kind::Capsule: {
            Vector3 r{shape.radius, shape.radius, shape.radius};
            return Bounds::MinMax(Vector3::Min(shape.p0, shape.p1) - r, Vector3::Max(shape.p0, shape.p1) + r);
        }
    }
    return {};
}

}  // namespace engine::physics
