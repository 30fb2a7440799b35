/*
 * Checks the shape queries against hand-worked geometry, without a world or a physics step. Two
 * tables drive most of it: rows of shape pairs go through Overlap in both argument orders, and
 * rows of a shape plus a ray go through Raycast, whose distance, point and normal are compared
 * with the row. Separate tests cover segment distances, refused ray limits, closest points,
 * containment and bounds. Surfaces that just touch count as overlapping, while a ray that starts
 * inside a shape counts as a miss.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <cmath>
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/ShapeQueries.h"

using engine::math::Quaternion;
using engine::math::Ray;
using engine::math::Vector3;
using engine::physics::ColliderShape;
using engine::physics::RaycastHit;
using engine::physics::ShapeQueries;

namespace {

ColliderShape Ball(Vector3 c, float r) { return ColliderShape::Sphere(c, r); }
// half holds half extents, so {1, 1, 1} is a box 2 wide whose faces lie 1 from c. The rotation
// comes last here, which lets it default to none, while Box takes it second.
ColliderShape Cube(Vector3 c, Vector3 half, Quaternion q = Quaternion::identity()) {
    return ColliderShape::Box(c, q, half);
}
ColliderShape Pill(Vector3 a, Vector3 b, float r) { return ColliderShape::Capsule(a, b, r); }

struct OverlapCase {
    const char* name;
    ColliderShape a;
    ColliderShape b;
    bool overlap;
};
// GoogleTest finds this by argument-dependent lookup and prints the row's name when a test fails;
// without it the struct would be dumped as raw bytes.
void PrintTo(const OverlapCase& c, std::ostream* os) { *os << c.name; }

// The angle is in degrees. Both tables read Yaw45 and Sqrt2 while they are being built, and
// globals of one source file are initialised from top to bottom, so these two must stay above the
// tables.
const Quaternion Yaw45 = Quaternion::Euler(0.0f, 45.0f, 0.0f);
const float Sqrt2 = std::sqrt(2.0f);

const OverlapCase OverlapCases[] = {
    {"SphereSphereApart", Ball({0, 0, 0}, 1), Ball({2.1f, 0, 0}, 1), false},
    {"SphereSphereTouching", Ball({0, 0, 0}, 1), Ball({2, 0, 0}, 1), true},
    {"SphereSphereNested", Ball({0, 0, 0}, 3), Ball({0.5f, 0, 0}, 0.1f), true},
    {"SphereBoxFaceApart", Ball({1.6f, 0, 0}, 0.5f), Cube({0, 0, 0}, {1, 1, 1}), false},
    {"SphereBoxFaceTouching", Ball({1.5f, 0, 0}, 0.5f), Cube({0, 0, 0}, {1, 1, 1}), true},
    // Near the box's corner the ball misses although it is inside the box's bounding faces' slabs.
    {"SphereBoxCornerGap", Ball({1.4f, 1.4f, 0}, 0.5f), Cube({0, 0, 0}, {1, 1, 1}), false},
    {"SphereBoxCornerHit", Ball({1.3f, 1.3f, 0}, 0.5f), Cube({0, 0, 0}, {1, 1, 1}), true},
    {"SphereInsideBox", Ball({0.2f, 0, 0}, 0.1f), Cube({0, 0, 0}, {1, 1, 1}), true},
    // A box turned 45 degrees reaches sqrt(2) along x; the axis-aligned one would not reach 1.3.
    {"SphereRotatedBoxHit", Ball({1.3f + 0.5f, 0, 0}, 0.5f), Cube({0, 0, 0}, {1, 1, 1}, Yaw45), true},
    {"SphereRotatedBoxApart", Ball({Sqrt2 + 0.55f, 0, 0}, 0.5f), Cube({0, 0, 0}, {1, 1, 1}, Yaw45), false},
    {"BoxBoxApart", Cube({0, 0, 0}, {1, 1, 1}), Cube({2.01f, 0, 0}, {1, 1, 1}), false},
    {"BoxBoxTouching", Cube({0, 0, 0}, {1, 1, 1}), Cube({2, 0, 0}, {1, 1, 1}), true},
    {"BoxBoxRotatedCornerIn", Cube({0, 0, 0}, {1, 1, 1}), Cube({1 + Sqrt2 - 0.05f, 0, 0}, {1, 1, 1}, Yaw45), true},
    {"BoxBoxRotatedCornerOut", Cube({0, 0, 0}, {1, 1, 1}), Cube({1 + Sqrt2 + 0.05f, 0, 0}, {1, 1, 1}, Yaw45), false},
    // Only an edge-edge axis separates these two: both turned so their edges pass each other.
    // A ridge along z under a ridge along x: only the edge-edge axis (world y) tells them apart.
    {"BoxBoxEdgeAxisSeparates", Cube({0, 0, 0}, {1, 1, 1}, Quaternion::Euler(0, 0, 45)),
     Cube({0, 3.0f, 0}, {1, 1, 1}, Quaternion::Euler(45, 0, 0)), false},
    {"BoxBoxEdgesCross", Cube({0, 0, 0}, {1, 1, 1}, Quaternion::Euler(0, 0, 45)),
     Cube({0, 2.7f, 0}, {1, 1, 1}, Quaternion::Euler(45, 0, 0)), true},
    {"BoxBoxFlatGroundUnderBox", Cube({0, 0, 0}, {50, 0, 50}), Cube({3, 0.5f, -4}, {0.5f, 0.5f, 0.5f}), true},
    {"CapsuleSphereSideHit", Pill({0, -1, 0}, {0, 1, 0}, 0.5f), Ball({0.9f, 0.5f, 0}, 0.5f), true},
    {"CapsuleSphereSideApart", Pill({0, -1, 0}, {0, 1, 0}, 0.5f), Ball({1.1f, 0.5f, 0}, 0.5f), false},
    {"CapsuleSphereCapHit", Pill({0, -1, 0}, {0, 1, 0}, 0.5f), Ball({0, 1.9f, 0}, 0.5f), true},
    {"CapsuleSphereCapApart", Pill({0, -1, 0}, {0, 1, 0}, 0.5f), Ball({0, 2.1f, 0.9f}, 0.5f), false},
    {"CapsuleBoxSideHit", Pill({-3, 0, 1.4f}, {3, 0, 1.4f}, 0.5f), Cube({0, 0, 0}, {1, 1, 1}), true},
    {"CapsuleBoxSideApart", Pill({-3, 0, 1.6f}, {3, 0, 1.6f}, 0.5f), Cube({0, 0, 0}, {1, 1, 1}), false},
    // The segment passes the box's edge diagonally: nearest at the edge, not at an end.
    {"CapsuleBoxEdgeHit", Pill({-0.5f, 3, 0}, {3, -0.5f, 0}, 0.5f), Cube({0, 0, 0}, {1, 1, 1}), true},
    {"CapsuleBoxEdgeApart", Pill({0, 3.2f, 0}, {3.2f, 0, 0}, 0.5f), Cube({0, 0, 0}, {1, 1, 1}), false},
    {"CapsuleThroughBox", Pill({-5, 0, 0}, {5, 0, 0}, 0.1f), Cube({0, 0, 0}, {1, 1, 1}), true},
    {"CapsuleRotatedBoxHit", Pill({Sqrt2 + 0.4f, -2, 0}, {Sqrt2 + 0.4f, 2, 0}, 0.5f), Cube({0, 0, 0}, {1, 1, 1}, Yaw45), true},
    {"CapsuleRotatedBoxApart", Pill({Sqrt2 + 0.6f, -2, 0}, {Sqrt2 + 0.6f, 2, 0}, 0.5f), Cube({0, 0, 0}, {1, 1, 1}, Yaw45), false},
    {"CapsuleCapsuleCrossing", Pill({-2, 0, 0}, {2, 0, 0}, 0.3f), Pill({0, -2, 0.5f}, {0, 2, 0.5f}, 0.3f), true},
    {"CapsuleCapsuleCrossingApart", Pill({-2, 0, 0}, {2, 0, 0}, 0.3f), Pill({0, -2, 0.7f}, {0, 2, 0.7f}, 0.3f), false},
    {"CapsuleCapsuleParallel", Pill({0, 0, 0}, {4, 0, 0}, 0.5f), Pill({3, 0.9f, 0}, {8, 0.9f, 0}, 0.5f), true},
    {"CapsuleCapsuleEndToEnd", Pill({0, 0, 0}, {4, 0, 0}, 0.5f), Pill({5.1f, 0, 0}, {8, 0, 0}, 0.5f), false},
    {"DegenerateCapsuleIsBall", Pill({0, 0, 0}, {0, 0, 0}, 1), Ball({1.9f, 0, 0}, 1), true},
};

class ShapeOverlap : public testing::TestWithParam<OverlapCase> {};

// Runs once per table row.
TEST_P(ShapeOverlap, AgreesBothWays) {
    const OverlapCase& c = GetParam();
    // The answer may not depend on which shape comes first, so a mixed pair such as sphere and box
    // is asked both ways round.
    EXPECT_EQ(ShapeQueries::Overlap(c.a, c.b), c.overlap);
    EXPECT_EQ(ShapeQueries::Overlap(c.b, c.a), c.overlap);
    // A pair that overlaps always has meeting bounds (the physics step filters by them first).
    if (c.overlap) {
        // This holds in one direction only. In SphereBoxCornerGap the ball's bounds start at 0.9
        // and the box's end at 1, so the bounds meet although the shapes do not; asserting the
        // reverse would fail there.
        EXPECT_TRUE(ShapeQueries::GetBounds(c.a).Intersects(ShapeQueries::GetBounds(c.b)));
    }
}

// The row's name becomes the last part of the test name. GoogleTest needs it to be unique within
// the table and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, ShapeOverlap, testing::ValuesIn(OverlapCases),
                         [](const testing::TestParamInfo<OverlapCase>& i) { return std::string(i.param.name); });

// Both functions return squared distances: a gap of 2 is expected as 4.
TEST(SegmentDistance, SegmentPairsAndSegmentBox) {
    // Crossing at right angles, 1 apart in z.
    EXPECT_FLOAT_EQ(ShapeQueries::SegmentSegmentSqrDistance({-1, 0, 0}, {1, 0, 0}, {0, -1, 1}, {0, 1, 1}), 1.0f);
    // Parallel and overlapping in range.
    EXPECT_FLOAT_EQ(ShapeQueries::SegmentSegmentSqrDistance({0, 0, 0}, {4, 0, 0}, {1, 2, 0}, {3, 2, 0}), 4.0f);
    // End to end on one line.
    EXPECT_FLOAT_EQ(ShapeQueries::SegmentSegmentSqrDistance({0, 0, 0}, {1, 0, 0}, {3, 0, 0}, {5, 0, 0}), 4.0f);
    // A point against a segment.
    EXPECT_FLOAT_EQ(ShapeQueries::SegmentSegmentSqrDistance({0, 1, 0}, {0, 1, 0}, {-1, 0, 0}, {1, 0, 0}), 1.0f);

    ColliderShape box = Cube({0, 0, 0}, {1, 1, 1});
    EXPECT_FLOAT_EQ(ShapeQueries::SegmentBoxSqrDistance({-5, 0, 0}, {5, 0, 0}, box), 0.0f);
    // The segment runs at y = 3 above the top face at y = 1, so the gap is 2 and its square 4.
    EXPECT_FLOAT_EQ(ShapeQueries::SegmentBoxSqrDistance({-5, 3, 0}, {5, 3, 0}, box), 4.0f);
    // Diagonal past the corner (1, 1): the nearest point of x + y = 3 to the corner is (1.5, 1.5).
    EXPECT_NEAR(ShapeQueries::SegmentBoxSqrDistance({0, 3, 0}, {3, 0, 0}, box), 0.5f, 1e-5f);
    // Its nearest point lies inside the segment, though both ends are farther.
    EXPECT_GT(ShapeQueries::SegmentBoxSqrDistance({0, 3, 0}, {0, 3, 0}, box), 0.5f);
}

struct RayCase {
    const char* name;
    ColliderShape shape;
    Ray ray;
    bool hit;
    // Read for hits alone; rows that miss carry 0 and an empty normal as filler.
    float distance;
    // A zero vector here skips the direction check, leaving just the check for unit length.
    Vector3 normal;
};
void PrintTo(const RayCase& c, std::ostream* os) { *os << c.name; }

// CapsuleCapEdge shows how a row is worked out: the ray at y = 2.6 passes 0.6 above the cap centre
// (0, 2, 0) of radius 1, so it enters at x = -0.8, which is 4.2 from the start, with normal (-0.8,
// 0.6, 0). From a point exactly on the sphere, heading inwards is a hit at distance 0 and heading
// outwards is a miss.
const RayCase RayCases[] = {
    {"SphereFront", Ball({0, 0, 5}, 1), Ray({0, 0, 0}, {0, 0, 1}), true, 4.0f, {0, 0, -1}},
    {"SphereBehind", Ball({0, 0, -5}, 1), Ray({0, 0, 0}, {0, 0, 1}), false, 0, {}},
    {"SphereBeside", Ball({1.5f, 0, 5}, 1), Ray({0, 0, 0}, {0, 0, 1}), false, 0, {}},
    {"SphereFromInside", Ball({0, 0, 0}, 1), Ray({0, 0, 0.5f}, {0, 0, 1}), false, 0, {}},
    {"SphereFromSurfaceInwards", Ball({0, 0, 0}, 1), Ray({0, 0, -1}, {0, 0, 1}), true, 0.0f, {0, 0, -1}},
    {"SphereFromSurfaceOutwards", Ball({0, 0, 0}, 1), Ray({0, 0, 1}, {0, 0, 1}), false, 0, {}},
    {"BoxTopFace", Cube({0, 0, 0}, {5, 0.5f, 5}), Ray({1, 10, 2}, {0, -1, 0}), true, 9.5f, {0, 1, 0}},
    {"BoxSideFace", Cube({0, 0, 0}, {1, 1, 1}), Ray({-4, 0.5f, 0}, {1, 0, 0}), true, 3.0f, {-1, 0, 0}},
    {"BoxMissed", Cube({0, 0, 0}, {1, 1, 1}), Ray({-4, 1.5f, 0}, {1, 0, 0}), false, 0, {}},
    {"BoxFromInside", Cube({0, 0, 0}, {1, 1, 1}), Ray({0, 0, 0}, {1, 0, 0}), false, 0, {}},
    {"FlatBox", Cube({0, 0, 0}, {10, 0, 10}), Ray({2, 20, -3}, {0, -1, 0}), true, 20.0f, {0, 1, 0}},
    // Turned 45 degrees about y: a diamond |x| + |z| <= sqrt(2) seen from above.
    {"RotatedBox", Cube({0, 0, 0}, {1, 1, 1}, Yaw45), Ray({-5, 0, 0.2f}, {1, 0, 0}), true, 5.0f - (Sqrt2 - 0.2f),
     {-0.70710677f, 0, 0.70710677f}},
    {"CapsuleBody", Pill({0, -2, 0}, {0, 2, 0}, 0.5f), Ray({-5, 1, 0}, {1, 0, 0}), true, 4.5f, {-1, 0, 0}},
    {"CapsuleCap", Pill({0, -2, 0}, {0, 2, 0}, 0.5f), Ray({0, 10, 0}, {0, -1, 0}), true, 7.5f, {0, 1, 0}},
    {"CapsuleCapEdge", Pill({0, -2, 0}, {0, 2, 0}, 1.0f), Ray({-5, 2.6f, 0}, {1, 0, 0}), true, 4.2f, {-0.8f, 0.6f, 0}},
    {"CapsuleMissed", Pill({0, -2, 0}, {0, 2, 0}, 0.5f), Ray({-5, 2.6f, 0}, {1, 0, 0}), false, 0, {}},
    {"CapsuleFromInside", Pill({0, -2, 0}, {0, 2, 0}, 0.5f), Ray({0, 0, 0}, {1, 0, 0}), false, 0, {}},
    {"CapsuleAlongAxis", Pill({0, 0, 0}, {0, 0, 6}, 0.5f), Ray({0, 0, -3}, {0, 0, 1}), true, 2.5f, {0, 0, -1}},
};

class ShapeRaycast : public testing::TestWithParam<RayCase> {};

TEST_P(ShapeRaycast, HitsAtTheEntrySurface) {
    const RayCase& c = GetParam();
    RaycastHit hit;
    bool got = ShapeQueries::Raycast(c.shape, c.ray, 1000.0f, hit);
    ASSERT_EQ(got, c.hit);
    // A miss has no distance or normal to compare, so the rest applies to hits.
    if (!c.hit) return;
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    EXPECT_LT(Vector3::Distance(hit.point, c.ray.GetPoint(c.distance)), 1e-4f);
    EXPECT_NEAR(hit.normal.magnitude(), 1.0f, 1e-5f);
    if (c.normal.sqrMagnitude() > 0.0f) {
        EXPECT_LT(Vector3::Distance(hit.normal, c.normal), 1e-4f);
    }
    // The cast was made on a bare shape with no collider behind it, so the hit names none.
    EXPECT_EQ(hit.collider, nullptr);
    // The same cast limited to just short of the surface misses; just past it hits.
    EXPECT_FALSE(ShapeQueries::Raycast(c.shape, c.ray, c.distance - 1e-3f, hit) && c.distance > 1e-3f);
    // The margin of 1e-3 is ten times the distance tolerance above, so rounding alone should not
    // flip the result. A surface start has distance 0 and is still hit with a limit of 0.001.
    EXPECT_TRUE(ShapeQueries::Raycast(c.shape, c.ray, c.distance + 1e-3f, hit));
}

INSTANTIATE_TEST_SUITE_P(Table, ShapeRaycast, testing::ValuesIn(RayCases),
                         [](const testing::TestParamInfo<RayCase>& i) { return std::string(i.param.name); });

// With a sound limit and direction this ball would be hit at distance 4, so a false result comes
// from the bad argument and not from the geometry.
TEST(ShapeRaycastLimits, RefusesBadLimitsAndDirections) {
    RaycastHit hit;
    ColliderShape ball = Ball({0, 0, 5}, 1);
    EXPECT_FALSE(ShapeQueries::Raycast(ball, Ray({0, 0, 0}, {0, 0, 1}), -1.0f, hit));
    // Comparisons with NaN are false, so a limit check has to be written in a way that rejects it
    // too.
    EXPECT_FALSE(ShapeQueries::Raycast(ball, Ray({0, 0, 0}, {0, 0, 1}), std::nanf(""), hit));
    EXPECT_FALSE(ShapeQueries::Raycast(ball, Ray({0, 0, 0}, {0, 0, 0}), 100.0f, hit));
}

TEST(ShapeGeometry, ClosestPointContainsAndBounds) {
    ColliderShape box = Cube({0, 0, 0}, {1, 2, 3});
    // A point outside is clamped on each axis of the box: x from 5 to 1, y from 5 to 2, and z
    // stays 0.
    EXPECT_EQ(ShapeQueries::ClosestPoint(box, {5, 5, 0}), Vector3(1, 2, 0));
    // A point inside the box is its own closest point; it is not pushed out to a face.
    EXPECT_EQ(ShapeQueries::ClosestPoint(box, {0.5f, 0, 0}), Vector3(0.5f, 0, 0));
    ColliderShape ball = Ball({1, 0, 0}, 2);
    EXPECT_EQ(ShapeQueries::ClosestPoint(ball, {1, 10, 0}), Vector3(1, 2, 0));
    ColliderShape pill = Pill({0, -1, 0}, {0, 1, 0}, 0.5f);
    // The nearest point of the axis is (0, 0.5, 0), and the radius 0.5 is then added towards the
    // query point.
    EXPECT_EQ(ShapeQueries::ClosestPoint(pill, {3, 0.5f, 0}), Vector3(0.5f, 0.5f, 0));
    EXPECT_EQ(ShapeQueries::ClosestPoint(pill, {0, 5, 0}), Vector3(0, 1.5f, 0));

    // The corner itself counts as contained, in line with touching counting as overlap.
    EXPECT_TRUE(ShapeQueries::Contains(box, {1, 2, 3}));
    EXPECT_FALSE(ShapeQueries::Contains(box, {1.01f, 0, 0}));
    EXPECT_TRUE(ShapeQueries::Contains(pill, {0, 1.5f, 0}));
    // Measured from the cap centre (0, 1, 0) the point is (0.4, 0.4) off, 0.566 away and beyond
    // the radius, though it is inside the capsule's bounds.
    EXPECT_FALSE(ShapeQueries::Contains(pill, {0.4f, 1.4f, 0}));

    // A unit cube turned 45 degrees about y spans sqrt(2) along x and z.
    auto b = ShapeQueries::GetBounds(Cube({1, 0, 0}, {1, 1, 1}, Yaw45));
    // Extents are half sizes, like those passed to Cube. A turn about y leaves the y extent at 1.
    EXPECT_NEAR(b.extents.x, Sqrt2, 1e-5f);
    EXPECT_NEAR(b.extents.y, 1.0f, 1e-5f);
    EXPECT_NEAR(b.extents.z, Sqrt2, 1e-5f);
    EXPECT_EQ(b.center, Vector3(1, 0, 0));
    auto pb = ShapeQueries::GetBounds(Pill({0, -1, 0}, {2, 1, 0}, 0.5f));
    // The bounds are the smaller and larger coordinates of the two ends, widened by the radius: x
    // runs from 0 - 0.5 to 2 + 0.5.
    EXPECT_EQ(pb.min(), Vector3(-0.5f, -1.5f, -0.5f));
    EXPECT_EQ(pb.max(), Vector3(2.5f, 1.5f, 0.5f));
}

}  // namespace
