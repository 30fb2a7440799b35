/*
 * Checks how a Bezier path is sampled into vertices and how points, directions and rotations are
 * then found by distance, by time or by nearness. A BezierPath is built first and the VertexPath
 * from it. The tests go from a straight road with answers known by hand to ground routes measured
 * against independent lengths, then to closed loops, odd shapes, placement in the world and
 * refused input. Results that must be a stored vertex are compared exactly, interpolated ones
 * within a tolerance.
 */
#include "engine/path/VertexPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/path/BezierPath.h"
#include "engine/path/CubicBezier.h"

using engine::math::Quaternion;
using engine::math::Vector3;
using engine::path::BezierPath;
using engine::path::CubicBezier;
using engine::path::EndOfPathInstruction;
using engine::path::PathPlacement;
using engine::path::PathSpace;
using engine::path::VertexPath;

namespace {

const float NaN = std::numeric_limits<float>::quiet_NaN();
const float Inf = std::numeric_limits<float>::infinity();

// A path through the same points can't be shorter than this, which makes it a lower bound. The
// points must not be empty when closed is set.
float PolylineLength(const std::vector<Vector3>& points, bool closed) {
    float total = 0.0f;
    for (std::size_t i = 1; i < points.size(); ++i) total += Vector3::Distance(points[i - 1], points[i]);
    if (closed) total += Vector3::Distance(points.back(), points.front());
    return total;
}

// Length of the curve itself, by very fine chords.
double CurveLength(const BezierPath& path) {
    // The sum is kept in double because tens of thousands of tiny chords added to a growing float
    // would lose their last digits.
    double total = 0.0;
    for (int s = 0; s < path.NumSegments(); ++s) {
        auto p = path.GetPointsInSegment(s);
        Vector3 previous = p[0];
        // The last step gives exactly t = 1, so the chords reach the segment's end anchor.
        for (int k = 1; k <= 20000; ++k) {
            Vector3 q = CubicBezier::Evaluate(p, static_cast<float>(k) / 20000.0f);
            total += Vector3::Distance(previous, q);
            previous = q;
        }
    }
    return total;
}

// Angle in degrees between two directions, precise for small angles.
float TurnDegrees(Vector3 from, Vector3 to) {
    // An arc cosine of the dot product would lose small angles in rounding near 1; the arc tangent
    // keeps them, and the lengths of the two vectors cancel out.
    return std::atan2(Vector3::Cross(from, to).magnitude(), Vector3::Dot(from, to)) * 57.2957795f;
}

float YawOf(Quaternion q) { return q.eulerAngles().y; }

// Angle in degrees from 0, whichever way round.
float OffZero(float degrees) { return std::fmin(degrees, 360.0f - degrees); }

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance, const std::string& what) {
    EXPECT_LE(Vector3::Distance(actual, expected), tolerance)
        << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", "
        << expected.y << ", " << expected.z << ")";
}

// ---------------------------------------------------------------------------------------------------------
// A straight road from (0, 0, 0) to (10, 0, 0).

class StraightPath : public testing::Test {
protected:
    // Members are built in the order they are declared, so the curve has to stand before the path
    // sampled from it.
    BezierPath bezier{{{0, 0, 0}, {10, 0, 0}}};
    VertexPath path{bezier};
};

TEST_F(StraightPath, LengthIsExactAndNoVertexIsNeededBetweenTheEnds) {
    // Exact equality is intended: with a single span there is no sum of chords to gather rounding.
    EXPECT_EQ(path.length(), 10.0f);
    EXPECT_EQ(path.NumPoints(), 2);
    EXPECT_TRUE(path.GetPointAtDistance(0.0f).ExactlyEquals({0, 0, 0}));
    EXPECT_TRUE(path.GetPointAtDistance(10.0f).ExactlyEquals({10, 0, 0}));
    ExpectNear(path.GetPointAtDistance(3.7f), {3.7f, 0, 0}, 1e-6f, "inside");
    ExpectNear(path.GetPointAtTime(0.25f), {2.5f, 0, 0}, 1e-6f, "by time");
}

struct EndRuleCase {
    float distance;
    EndOfPathInstruction end;
    float expectedX;
};

void PrintTo(const EndRuleCase& c, std::ostream* os) {
    *os << "distance " << c.distance << " rule " << static_cast<int>(c.end);
}

// Joins the fixture with a parameter, so the parameterized tests run on the same road without
// building it again.
class StraightPathEndRule : public StraightPath, public testing::WithParamInterface<EndRuleCase> {};

TEST_P(StraightPathEndRule, MapsTheDistanceOntoTheRoad) {
    const EndRuleCase& c = GetParam();
    ExpectNear(path.GetPointAtDistance(c.distance, c.end), {c.expectedX, 0, 0}, 1e-5f, "point");
    // The direction is the road's own, also while Reverse runs back along it.
    ExpectNear(path.GetDirectionAtDistance(c.distance, c.end), {1, 0, 0}, 1e-6f, "direction");
    EXPECT_TRUE(path.GetRotationAtDistance(c.distance, c.end) == Quaternion::LookRotation({1, 0, 0}));
    // The road is 10 long, so a tenth of the distance is the time; the end rules therefore also
    // have to handle times below 0 and above 1.
    ExpectNear(path.GetPointAtTime(c.distance / 10.0f, c.end), {c.expectedX, 0, 0}, 1e-5f, "by time");
}

using E = EndOfPathInstruction;
// Loop adds or takes off whole lengths: -13 + 20 = 7 and 25 - 20 = 5. Reverse repeats after two
// lengths and mirrors the second: 12 gives 20 - 12 = 8, while 25 is back on a forward run at 5.
// Stop clamps to 0 or 10. Under Loop, 10 stays at the end but 20 lands on the start.
INSTANTIATE_TEST_SUITE_P(
    Distances, StraightPathEndRule,
    testing::Values(EndRuleCase{4, E::Loop, 4}, EndRuleCase{4, E::Reverse, 4}, EndRuleCase{4, E::Stop, 4},
                    EndRuleCase{0, E::Loop, 0}, EndRuleCase{0, E::Reverse, 0}, EndRuleCase{0, E::Stop, 0},
                    // The exact end stays the end under every rule, wrapping included.
                    EndRuleCase{10, E::Loop, 10}, EndRuleCase{10, E::Reverse, 10}, EndRuleCase{10, E::Stop, 10},
                    EndRuleCase{-2, E::Loop, 8}, EndRuleCase{-2, E::Reverse, 2}, EndRuleCase{-2, E::Stop, 0},
                    EndRuleCase{12, E::Loop, 2}, EndRuleCase{12, E::Reverse, 8}, EndRuleCase{12, E::Stop, 10},
                    EndRuleCase{25, E::Loop, 5}, EndRuleCase{25, E::Reverse, 5}, EndRuleCase{25, E::Stop, 10},
                    EndRuleCase{-13, E::Loop, 7}, EndRuleCase{-13, E::Reverse, 7}, EndRuleCase{-13, E::Stop, 0},
                    EndRuleCase{20, E::Loop, 0}, EndRuleCase{20, E::Reverse, 0}, EndRuleCase{20, E::Stop, 10}));

struct NonFiniteCase {
    float distance;
    float expectedX;
};

void PrintTo(const NonFiniteCase& c, std::ostream* os) { *os << "distance " << c.distance; }

class StraightPathNonFinite : public StraightPath, public testing::WithParamInterface<NonFiniteCase> {};

// Infinity has no remainder to wrap by and NaN fails all ordered comparisons, so these inputs need
// an answer of their own: NaN and minus infinity give the start, plus infinity the end.
TEST_P(StraightPathNonFinite, GivesAnEndOfTheRoadUnderEveryRule) {
    for (E end : {E::Loop, E::Reverse, E::Stop}) {
        Vector3 p = path.GetPointAtDistance(GetParam().distance, end);
        EXPECT_TRUE(p.ExactlyEquals({GetParam().expectedX, 0, 0})) << static_cast<int>(end) << " " << p.x;
        Quaternion r = path.GetRotationAtDistance(GetParam().distance, end);
        EXPECT_TRUE(r == Quaternion::LookRotation({1, 0, 0}));
    }
}

INSTANTIATE_TEST_SUITE_P(Distances, StraightPathNonFinite,
                         testing::Values(NonFiniteCase{NaN, 0}, NonFiniteCase{Inf, 10}, NonFiniteCase{-Inf, 0}));

TEST_F(StraightPath, ClosestPointProjectsOntoTheRoadAndClampsAtItsEnds) {
    struct Case {
        Vector3 query;
        Vector3 closest;
        float distance;
    };
    // The cases cover both sides of the road, a query off the ground, one beyond either end, and
    // one exactly on the last vertex. Beyond an end the projection is clamped, so x = 12 gives
    // distance 10.
    const Case cases[] = {{{3, 0, 2}, {3, 0, 0}, 3}, {{7.5f, 1, -4}, {7.5f, 0, 0}, 7.5f},
                          {{12, 0, 1}, {10, 0, 0}, 10}, {{-5, 0, -5}, {0, 0, 0}, 0},
                          {{10, 0, 0}, {10, 0, 0}, 10}};
    for (const Case& c : cases) {
        ExpectNear(path.GetClosestPointOnPath(c.query), c.closest, 1e-6f, "closest point");
        EXPECT_NEAR(path.GetClosestDistanceAlongPath(c.query), c.distance, 1e-6f);
        EXPECT_NEAR(path.GetClosestTimeOnPath(c.query), c.distance / 10.0f, 1e-7f);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Roads on the ground, as the road generator lays them.

struct RouteCase {
    // Also serves as the test's name suffix, so it has to be made of characters that GoogleTest
    // accepts there.
    const char* name;
    std::vector<Vector3> waypoints;
};

// All waypoints lie at y = 0, which lets the tests demand exact zeros for the height of tangents
// and normals. The routes mix square corners, straight runs through a waypoint and slanted
// stretches.
const RouteCase ROUTES[] = {
    {"L", {{0, 0, 0}, {0, 0, 5}, {5, 0, 5}}},
    {"S", {{0, 0, 0}, {0, 0, 4}, {3, 0, 4}, {3, 0, 8}, {6, 0, 8}}},
    {"Road",
     {{-2.8f, 0, -5.8f}, {0, 0, -5.8f}, {2.8f, 0, -5.8f}, {2.8f, 0, -3.5f}, {0, 0, -3.5f}, {-2.8f, 0, -3.5f},
      {-2.8f, 0, -1.2f}, {0, 0, -1.2f}, {2.8f, 0, 1.1f}, {0, 0, 3.4f}, {-2.8f, 0, 5.9f}, {0, 0, 5.9f}}},
};

void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.name; }

// The parameter is already available while members are initialized, so each test starts with its
// route sampled at the default settings.
class GroundRoute : public testing::TestWithParam<RouteCase> {
protected:
    const std::vector<Vector3>& waypoints() const { return GetParam().waypoints; }
    BezierPath bezier{GetParam().waypoints, false, PathSpace::xyz};
    VertexPath path{bezier};
};

TEST_P(GroundRoute, PassesThroughEveryWaypointInOrder) {
    int previousIndex = -1;
    for (std::size_t w = 0; w < waypoints().size(); ++w) {
        int found = -1;
        // The search resumes after the previous hit, so a waypoint that turned up out of order
        // would not be found.
        for (int i = previousIndex + 1; i < path.NumPoints() && found < 0; ++i) {
            if (path.GetPoint(i).ExactlyEquals(waypoints()[w])) found = i;
        }
        ASSERT_GE(found, 0) << "waypoint " << w << " is not a vertex after vertex " << previousIndex;
        float distance = path.cumulativeLengthAtEachVertex()[static_cast<std::size_t>(found)];
        // A query at a vertex's own cumulative distance must return that vertex to the bit, not a
        // blend that comes close to it.
        EXPECT_TRUE(path.GetPointAtDistance(distance, E::Stop).ExactlyEquals(waypoints()[w])) << w;
        previousIndex = found;
    }
    EXPECT_TRUE(path.GetPoint(0).ExactlyEquals(waypoints().front()));
    EXPECT_TRUE(path.GetPoint(path.NumPoints() - 1).ExactlyEquals(waypoints().back()));
    EXPECT_TRUE(path.GetPointAtDistance(0.0f).ExactlyEquals(waypoints().front()));
    // Even without an end rule, the exact length means the end of an open road and does not wrap
    // to the start.
    EXPECT_TRUE(path.GetPointAtDistance(path.length()).ExactlyEquals(waypoints().back()));
}

TEST_P(GroundRoute, LengthIsBoundFromBelowByThePolylineAndMatchesTheCurve) {
    float polyline = PolylineLength(waypoints(), false);
    // The sampled path keeps the waypoints as vertices, so straight lines between them are the
    // shortest it could be. The upper bound catches a curve that swings out too far.
    EXPECT_GE(path.length(), polyline);
    EXPECT_LE(path.length(), polyline * 1.1f);
    EXPECT_NEAR(path.length(), CurveLength(bezier), CurveLength(bezier) * 1e-4);
    // Holds for an open path; a closed one has one more span after its last vertex.
    EXPECT_EQ(path.cumulativeLengthAtEachVertex().back(), path.length());
}

TEST_P(GroundRoute, TangentsAreUnitAlongTheRoadAndTurnLittleFromVertexToVertex) {
    const auto& tangents = path.localTangents();
    ASSERT_EQ(tangents.size(), static_cast<std::size_t>(path.NumPoints()));
    for (std::size_t i = 0; i < tangents.size(); ++i) {
        EXPECT_NEAR(tangents[i].magnitude(), 1.0f, 1e-5f) << i;
        EXPECT_EQ(tangents[i].y, 0.0f) << i;
        if (i == 0) continue;
        // The sampler's angle limit applies between neighbouring vertices; the small addition
        // covers float rounding.
        EXPECT_LE(TurnDegrees(tangents[i - 1], tangents[i]), VertexPath::DEFAULT_MAX_ANGLE_ERROR + 1e-3f)
            << i;
        // The tangent is also held against the straight line from the previous vertex, since
        // tangents could agree with one another and still not follow the points.
        Vector3 chord = Vector3::Normalize(path.GetPoint(static_cast<int>(i)) - path.GetPoint(static_cast<int>(i) - 1));
        EXPECT_LE(TurnDegrees(tangents[i], chord), VertexPath::DEFAULT_MAX_ANGLE_ERROR + 1e-2f) << i;
    }
}

TEST_P(GroundRoute, NormalsAreHorizontalPerpendicularAndOnTheRight) {
    for (int i = 0; i < path.NumPoints(); ++i) {
        Vector3 n = path.GetNormal(i);
        Vector3 t = path.GetTangent(i);
        EXPECT_NEAR(n.magnitude(), 1.0f, 1e-5f) << i;
        EXPECT_EQ(n.y, 0.0f) << i;
        EXPECT_NEAR(Vector3::Dot(n, t), 0.0f, 1e-6f) << i;
        // Seen from above, the normal lies on the right of the direction of travel.
        ExpectNear(Vector3::Cross(t, n), path.up(), 1e-5f, "tangent x normal");
    }
    EXPECT_TRUE(path.up().ExactlyEquals(Vector3::up()));
    // A query by distance may blend two vertex normals, and a blend of unit vectors is shorter
    // than one unless it is normalized again. The perpendicular check is looser for the same
    // reason: normal and direction are blended separately.
    Vector3 n = path.GetNormalAtDistance(path.length() * 0.37f);
    EXPECT_NEAR(n.magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Dot(n, path.GetDirectionAtDistance(path.length() * 0.37f)), 0.0f, 1e-3f);
}

TEST_P(GroundRoute, TimesRiseFromZeroToOneWithTheDistance) {
    const auto& times = path.times();
    ASSERT_EQ(times.size(), static_cast<std::size_t>(path.NumPoints()));
    // Both ends are exact, so a query by time 0 or 1 can reach the first and last vertex without
    // rounding.
    EXPECT_EQ(times.front(), 0.0f);
    EXPECT_EQ(times.back(), 1.0f);
    for (std::size_t i = 1; i < times.size(); ++i) {
        // Strictly rising: two equal times would mean a span of no length.
        EXPECT_GT(times[i], times[i - 1]) << i;
        EXPECT_NEAR(times[i], path.cumulativeLengthAtEachVertex()[i] / path.length(), 1e-6f) << i;
    }
}

TEST_P(GroundRoute, PointsByDistanceMoveNoFasterThanTheDistance) {
    const float step = path.length() / 500.0f;
    Vector3 previous = path.GetPointAtDistance(0.0f);
    for (int k = 1; k <= 500; ++k) {
        // Stop matters for the last step, where 500 rounded steps may add up to slightly more than
        // the length and would otherwise wrap to the start.
        Vector3 p = path.GetPointAtDistance(step * static_cast<float>(k), E::Stop);
        float moved = Vector3::Distance(previous, p);
        EXPECT_LE(moved, step * 1.001f) << k;
        // A step across a bend is measured as a straight line and so comes out slightly shorter
        // than the distance travelled, hence the one percent below against a tenth of that above.
        EXPECT_GE(moved, step * 0.99f) << k;
        previous = p;
    }
}

TEST_P(GroundRoute, ClosestPointFindsPointsOnAndBesideTheRoad) {
    // The fractions keep away from both ends, where clamping would hide a wrong projection.
    for (float fraction : {0.05f, 0.3f, 0.5f, 0.71f, 0.95f}) {
        float d = path.length() * fraction;
        Vector3 onRoad = path.GetPointAtDistance(d);
        ExpectNear(path.GetClosestPointOnPath(onRoad), onRoad, 1e-5f, "on the road");
        EXPECT_NEAR(path.GetClosestDistanceAlongPath(onRoad), d, 1e-3f);
        EXPECT_NEAR(path.GetClosestTimeOnPath(onRoad), fraction, 1e-4f);
        // A point beside the road, off along the normal, projects back onto the same place.
        Vector3 beside = onRoad + path.GetNormalAtDistance(d) * 0.3f;
        ExpectNear(path.GetClosestPointOnPath(beside), onRoad, 2e-3f, "beside the road");
        EXPECT_NEAR(path.GetClosestDistanceAlongPath(beside), d, 2e-3f);
    }
    Vector3 start = waypoints().front();
    // Two units back along the first tangent, the projection falls before the road and has to be
    // clamped to distance 0.
    Vector3 beforeStart = start - path.GetTangent(0) * 2.0f;
    ExpectNear(path.GetClosestPointOnPath(beforeStart), start, 1e-6f, "before the start");
    EXPECT_EQ(path.GetClosestDistanceAlongPath(beforeStart), 0.0f);
}

TEST_P(GroundRoute, RotationFacesAlongTheRoadWithTheWorldUp) {
    Quaternion first = path.GetRotationAtDistance(0.0f, E::Stop);
    // Equal to a look rotation along the first stored tangent, so the rotation at the start uses
    // that tangent and the world's up.
    EXPECT_TRUE(first == Quaternion::LookRotation(path.localTangents()[0]));
    for (float fraction : {0.0f, 0.2f, 0.45f, 0.8f, 1.0f}) {
        float d = path.length() * fraction;
        Quaternion r = path.GetRotationAtDistance(d, E::Stop);
        ExpectNear(r * Vector3::forward(), path.GetDirectionAtDistance(d, E::Stop), 1e-5f, "forward");
        ExpectNear(r * Vector3::up(), Vector3::up(), 1e-5f, "up");
        Vector3 euler = r.eulerAngles();
        for (float a : {euler.x, euler.y, euler.z}) {
            EXPECT_GE(a, 0.0f);
            EXPECT_LT(a, 360.0f);
        }
        // A pitch or roll a hair below zero reads back as nearly 360, so the distance from zero is
        // measured the short way round.
        EXPECT_LT(OffZero(euler.x), 1e-3f);
        EXPECT_LT(OffZero(euler.z), 1e-3f);
    }
}

// The point and the two rotations around it, found together, are the ones the single queries give, to
// the bit: along the road, past both ends under every end rule, and for offsets from a hair to more
// than the road's length.
TEST_P(GroundRoute, PlacementAroundADistanceIsThePointAndTheTwoRotationsAsAskedOneByOne) {
    // Compares the bytes, which is stricter than ==: even zero and minus zero count as different.
    auto same = [](auto a, auto b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    // A hint kept from one query to the next, and a hint from far away, find the same.
    VertexPath::PlacementHints kept;
    // An offset of 0 makes both rotations fall on the point itself, while one and a half lengths
    // throws them past the ends from anywhere on the road.
    for (E end : {E::Loop, E::Reverse, E::Stop}) {
        for (float offset : {0.0f, 1e-4f, 0.3f, 2.5f, path.length() * 1.5f}) {
            // Covers distances from -0.2 to 1.2 lengths in steps of 1/200, so both ends are
            // crossed.
            for (int i = -40; i <= 240; ++i) {
                float d = path.length() * static_cast<float>(i) / 200.0f;
                // Five more than the number of vertices, so some of the hints made below point
                // past the last vertex. They may affect the speed of the search but not its
                // result.
                std::size_t n = static_cast<std::size_t>(path.NumPoints() + 5);
                // Adding 40 keeps the value from going negative before the cast; the
                // multiplication scatters the hints over the path instead of letting them follow
                // the distance.
                std::size_t f = static_cast<std::size_t>(i + 40) * 7919;
                VertexPath::PlacementHints far{f % n, (f / 3) % n, (f / 7) % n};
                // Odd steps use the kept hints, which are also stale whenever a new sweep starts
                // back at -0.2 lengths; even steps use the scattered ones.
                VertexPath::PlacementAround around = path.GetPlacementAround(d, offset, end, i % 2 ? &kept : &far);
                VertexPath::PlacementAround searched = path.GetPlacementAround(d, offset, end);
                ASSERT_TRUE(same(around.point, searched.point) && same(around.behind, searched.behind) &&
                            same(around.ahead, searched.ahead))
                    << d << " " << offset;
                ASSERT_TRUE(same(around.point, path.GetPointAtDistance(d, end))) << d << " " << offset;
                ASSERT_TRUE(same(around.behind, path.GetRotationAtDistance(d - offset, end))) << d << " " << offset;
                ASSERT_TRUE(same(around.ahead, path.GetRotationAtDistance(d + offset, end))) << d << " " << offset;
            }
        }
    }
}

TEST_P(GroundRoute, TheSameWaypointsGiveBitIdenticalVertexPaths) {
    std::vector<Vector3> copy = waypoints();
    // Built from a separate copy of the waypoints, so equal results come from equal values and not
    // from shared storage.
    VertexPath again(BezierPath(copy, false, PathSpace::xyz));
    ASSERT_EQ(again.NumPoints(), path.NumPoints());
    auto sameBits = [](const auto& a, const auto& b) {
        // The sizes are compared first, so memcmp does not read past the shorter array.
        return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(a[0])) == 0;
    };
    EXPECT_TRUE(sameBits(again.localPoints(), path.localPoints()));
    EXPECT_TRUE(sameBits(again.localTangents(), path.localTangents()));
    EXPECT_TRUE(sameBits(again.localNormals(), path.localNormals()));
    EXPECT_TRUE(sameBits(again.times(), path.times()));
    EXPECT_TRUE(sameBits(again.cumulativeLengthAtEachVertex(), path.cumulativeLengthAtEachVertex()));
    float a = again.length(), b = path.length();
    EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);
}

TEST_P(GroundRoute, ASmallerAngleErrorGivesMoreVerticesWithinThatError) {
    int previousCount = 0;
    // From coarse to fine, so each vertex count must exceed the one before.
    for (float maxAngle : {5.0f, 1.0f, 0.1f}) {
        VertexPath fine(bezier, maxAngle);
        EXPECT_GT(fine.NumPoints(), previousCount) << maxAngle;
        previousCount = fine.NumPoints();
        for (int i = 1; i < fine.NumPoints(); ++i) {
            // The tolerance has a part that grows with the limit and a fixed part for rounding,
            // which matters most at 0.1 degrees.
            EXPECT_LE(TurnDegrees(fine.GetTangent(i - 1), fine.GetTangent(i)), maxAngle * 1.001f + 1e-3f)
                << maxAngle << " at " << i;
        }
    }
}

TEST_P(GroundRoute, AMinimumVertexDistanceThinsTheVerticesBetweenWaypoints) {
    const float minDst = 0.25f;
    VertexPath sparse(bezier, VertexPath::DEFAULT_MAX_ANGLE_ERROR, minDst);
    EXPECT_LT(sparse.NumPoints(), path.NumPoints());
    EXPECT_GE(sparse.length(), PolylineLength(waypoints(), false));
    // Starts at 1 because vertex 0 is the first waypoint and the loop begins after it.
    std::size_t nextWaypoint = 1;
    for (int i = 1; i < sparse.NumPoints(); ++i) {
        // The index is tested first, since after the last waypoint there is nothing left to
        // compare with.
        if (nextWaypoint < waypoints().size() && sparse.GetPoint(i).ExactlyEquals(waypoints()[nextWaypoint])) {
            ++nextWaypoint;  // waypoints always get their vertex, however close
            continue;
        }
        // Only vertices between waypoints owe this distance, measured to the vertex before them,
        // which may itself be a waypoint.
        EXPECT_GE(Vector3::Distance(sparse.GetPoint(i - 1), sparse.GetPoint(i)), minDst) << i;
    }
    // The count also proves that thinning dropped no waypoint and kept their order.
    EXPECT_EQ(nextWaypoint, waypoints().size());
}

INSTANTIATE_TEST_SUITE_P(Routes, GroundRoute, testing::ValuesIn(ROUTES),
                         [](const testing::TestParamInfo<RouteCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------------------
// Rotation at the start of a road, as the start marker reads it.

struct HeadingCase {
    // An offset from the start, not a position: the test adds it to (1, 0, 1).
    Vector3 second;
    float yaw;
};

void PrintTo(const HeadingCase& c, std::ostream* os) { *os << "yaw " << c.yaw; }

class RoadHeading : public testing::TestWithParam<HeadingCase> {};

TEST_P(RoadHeading, RotationAtTheStartReadsBackAsYawInRange) {
    // The first control points straight at the second waypoint, so the offset alone sets the
    // heading at the start; the third waypoint only bends the road later.
    VertexPath path(BezierPath({{1, 0, 1}, Vector3(1, 0, 1) + GetParam().second, {9, 0, 9}}));
    Quaternion r = path.GetRotationAtDistance(0.0f, E::Stop);
    EXPECT_TRUE(r == Quaternion::LookRotation(path.localTangents()[0]));
    Vector3 euler = r.eulerAngles();
    EXPECT_NEAR(YawOf(r), GetParam().yaw, 1e-3f);
    EXPECT_LT(OffZero(euler.x), 1e-3f);
    EXPECT_LT(OffZero(euler.z), 1e-3f);
    EXPECT_LT(euler.y, 360.0f);
}

// Yaw is counted from +z towards +x, so an offset along +x gives 90 and one along -x gives 270
// rather than -90.
INSTANTIATE_TEST_SUITE_P(Headings, RoadHeading,
                         testing::Values(HeadingCase{{0, 0, 3}, 0.0f}, HeadingCase{{3, 0, 3}, 45.0f},
                                         HeadingCase{{3, 0, 0}, 90.0f}, HeadingCase{{0, 0, -3}, 180.0f},
                                         HeadingCase{{-3, 0, 0}, 270.0f}, HeadingCase{{-3, 0, 3}, 315.0f}));

// ---------------------------------------------------------------------------------------------------------
// A closed loop around a 4 × 4 square.

class ClosedLoop : public testing::Test {
protected:
    // The first corner is not repeated at the end; the closed flag supplies the side from (0, 0,
    // 4) back to the origin.
    std::vector<Vector3> corners{{0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {0, 0, 4}};
    BezierPath bezier{corners, true};
    VertexPath path{bezier};
};

TEST_F(ClosedLoop, EndMeetsStartAndTheClosingSpanBelongsToThePath) {
    EXPECT_TRUE(path.isClosedLoop());
    EXPECT_FALSE(path.GetPoint(path.NumPoints() - 1).ExactlyEquals(path.GetPoint(0)));
    // The cumulative lengths stop at the last vertex, and the closing span comes on top of them in
    // the total. Code that takes the last entry for the length would be wrong on a closed path.
    EXPECT_GT(path.length(), path.cumulativeLengthAtEachVertex().back());
    EXPECT_GE(path.length(), PolylineLength(corners, true));
    EXPECT_NEAR(path.length(), CurveLength(bezier), CurveLength(bezier) * 1e-4);
    EXPECT_TRUE(path.GetPointAtDistance(0.0f).ExactlyEquals(corners[0]));
    EXPECT_TRUE(path.GetPointAtDistance(path.length()).ExactlyEquals(corners[0]));
    // Stop clamps to the end, and on a closed path the end is the starting corner.
    EXPECT_TRUE(path.GetPointAtDistance(path.length() + 3.0f, E::Stop).ExactlyEquals(corners[0]));
    EXPECT_EQ(path.times().front(), 0.0f);
    // The time left up to 1 belongs to the closing span.
    EXPECT_LT(path.times().back(), 1.0f);
    // Smooth through the join, as anywhere else.
    EXPECT_LE(TurnDegrees(path.GetTangent(path.NumPoints() - 1), path.GetTangent(0)),
              VertexPath::DEFAULT_MAX_ANGLE_ERROR + 1e-3f);
}

TEST_F(ClosedLoop, LoopWrapsDistancesAroundInBothDirections) {
    for (float d : {0.5f, 3.0f, 7.25f, 12.0f}) {
        ExpectNear(path.GetPointAtDistance(path.length() + d), path.GetPointAtDistance(d), 1e-4f, "after the end");
        ExpectNear(path.GetPointAtDistance(-d), path.GetPointAtDistance(path.length() - d), 1e-4f, "before");
        // Three laps on, the distance is a larger float with coarser steps, hence the wider
        // tolerance.
        ExpectNear(path.GetPointAtDistance(d + path.length() * 3.0f), path.GetPointAtDistance(d), 1e-3f, "laps");
    }
    // Just short of a full lap lies on the closing span, close to the start.
    Vector3 nearlyRound = path.GetPointAtDistance(path.length() - 0.01f);
    EXPECT_NEAR(Vector3::Distance(nearlyRound, corners[0]), 0.01f, 1e-4f);
}

TEST_F(ClosedLoop, ClosestPointOnTheClosingSpanCountsFromTheStart) {
    // Just before a full lap the start is close by, yet the distance must read back near the
    // length and not near 0.
    float d = path.length() - 0.2f;
    Vector3 p = path.GetPointAtDistance(d);
    EXPECT_NEAR(path.GetClosestDistanceAlongPath(p), d, 1e-3f);
    EXPECT_NEAR(path.GetClosestTimeOnPath(p), d / path.length(), 1e-4f);
}

TEST(ClosedLoopWithRepeatedStart, NeitherEndsOnACopyOfTheFirstVertexNorHasEmptySpans) {
    // The list already returns to its first point and the path is closed as well, so the segment
    // that closes it has no length. No vertex may come out of it.
    VertexPath path(BezierPath({{0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {0, 0, 4}, {0, 0, 0}}, true));
    EXPECT_FALSE(path.GetPoint(path.NumPoints() - 1).ExactlyEquals(path.GetPoint(0)));
    const auto& times = path.times();
    for (std::size_t i = 1; i < times.size(); ++i) EXPECT_GT(times[i], times[i - 1]) << i;
    EXPECT_TRUE(path.GetPointAtDistance(path.length()).ExactlyEquals({0, 0, 0}));
}

// ---------------------------------------------------------------------------------------------------------
// Unusual shapes.

TEST(VertexPathShapes, RepeatedWaypointsLeaveNoEmptySpans) {
    // The second and third waypoints coincide, which makes the middle segment a single point.
    std::vector<Vector3> waypoints{{0, 0, 0}, {0, 0, 3}, {0, 0, 3}, {4, 0, 3}};
    VertexPath path(BezierPath{waypoints});
    for (int i = 1; i < path.NumPoints(); ++i) {
        EXPECT_GT(Vector3::Distance(path.GetPoint(i - 1), path.GetPoint(i)), 0.0f) << i;
        EXPECT_NEAR(path.GetTangent(i).magnitude(), 1.0f, 1e-5f) << i;
    }
    // Runs from before the start to past the end in steps of 0.05. An empty span would surface
    // here as a division of zero by zero.
    for (float d = -1.0f; d <= path.length() + 1.0f; d += 0.05f) {
        Vector3 p = path.GetPointAtDistance(d, E::Stop);
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.z)) << d;
    }
    EXPECT_TRUE(path.GetPointAtDistance(path.length()).ExactlyEquals({4, 0, 3}));
}

TEST(VertexPathShapes, AVerticalClimbStillHasUnitPerpendicularNormals) {
    // The first route turns upwards at its end and the second is vertical throughout. There the
    // tangent is parallel to the up direction, their cross product vanishes, and the normal has to
    // come from another axis.
    for (const std::vector<Vector3>& waypoints :
         {std::vector<Vector3>{{0, 0, 0}, {0, 0, 5}, {0, 5, 5}}, std::vector<Vector3>{{0, 0, 0}, {0, 6, 0}}}) {
        VertexPath path(BezierPath{waypoints});
        for (int i = 0; i < path.NumPoints(); ++i) {
            EXPECT_NEAR(path.GetNormal(i).magnitude(), 1.0f, 1e-5f) << i;
            EXPECT_NEAR(Vector3::Dot(path.GetNormal(i), path.GetTangent(i)), 0.0f, 1e-5f) << i;
        }
        // Looking straight up is the same special case for the rotation, which must still face
        // along the road.
        Quaternion r = path.GetRotationAtDistance(path.length());
        ExpectNear(r * Vector3::forward(), path.GetDirectionAtDistance(path.length()), 1e-5f, "forward");
    }
}

TEST(VertexPathShapes, AnXyPathIsSeenFromMinusZWithNormalsInThePlane) {
    VertexPath path(BezierPath({{0, 0, 0}, {5, 0, 0}, {5, 5, 0}}, false, PathSpace::xy));
    EXPECT_EQ(path.space(), PathSpace::xy);
    // The rule from the ground holds here too, tangent x normal = up: heading +x with the normal
    // at -y gives -z.
    EXPECT_TRUE(path.up().ExactlyEquals(Vector3::back()));
    for (int i = 0; i < path.NumPoints(); ++i) {
        EXPECT_EQ(path.GetNormal(i).z, 0.0f) << i;
        EXPECT_NEAR(Vector3::Dot(path.GetNormal(i), path.GetTangent(i)), 0.0f, 1e-6f) << i;
    }
    // Heading +x, the right-hand side seen from the camera is -y.
    ExpectNear(path.GetNormal(0), {0, -1, 0}, 1e-6f, "first normal");
    Quaternion r = path.GetRotationAtDistance(0.0f);
    ExpectNear(r * Vector3::forward(), {1, 0, 0}, 1e-6f, "forward");
    ExpectNear(r * Vector3::up(), Vector3::back(), 1e-6f, "up");
}

// ---------------------------------------------------------------------------------------------------------
// Placement of the carrying object.

TEST(VertexPathPlacement, WorldDataFollowsTheCarryingObjectAndLocalDataStays) {
    BezierPath bezier({{0, 0, 0}, {0, 0, 5}, {5, 0, 5}});
    VertexPath local(bezier);
    // Moves, turns and scales at once, so a step left out or applied in the wrong order shows up
    // in the points. The scale is uniform, which is why the length simply doubles and directions
    // need no correction.
    PathPlacement placement{{10, 0, -2}, Quaternion::Euler(0, 90, 0), {2, 2, 2}};
    VertexPath placed(bezier, placement);
    ASSERT_EQ(placed.NumPoints(), local.NumPoints());
    EXPECT_NEAR(placed.length(), local.length() * 2.0f, 1e-4f);
    auto matrix = placement.ToMatrix();
    for (int i = 0; i < placed.NumPoints(); ++i) {
        auto k = static_cast<std::size_t>(i);
        EXPECT_TRUE(placed.localPoints()[k].ExactlyEquals(local.localPoints()[k]));
        ExpectNear(placed.GetPoint(i), matrix.MultiplyPoint3x4(local.GetPoint(i)), 1e-5f, "point");
        // Directions take the rotation alone; with the full matrix they would also be scaled and
        // moved.
        ExpectNear(placed.GetTangent(i), placement.rotation * local.GetTangent(i), 1e-5f, "tangent");
        ExpectNear(placed.GetNormal(i), placement.rotation * local.GetNormal(i), 1e-5f, "normal");
        // A time is a share of the length, so the scale cancels out.
        EXPECT_NEAR(placed.times()[k], local.times()[k], 1e-5f);
    }
    ExpectNear(placed.GetPointAtDistance(0.0f), {10, 0, -2}, 1e-5f, "start");
    ExpectNear(placed.GetClosestPointOnPath({10, 0, -2}), {10, 0, -2}, 1e-5f, "closest");

    // The default placement has to give back the local points exactly. Undoing the previous
    // placement step by step would leave rounding behind.
    placed.SetPlacement({});
    EXPECT_EQ(placed.length(), local.length());
    for (int i = 0; i < placed.NumPoints(); ++i) EXPECT_TRUE(placed.GetPoint(i).ExactlyEquals(local.GetPoint(i)));
}

// ---------------------------------------------------------------------------------------------------------
// Bad input.

TEST(VertexPathBadInput, SamplingSettingsOutsideTheirRangeAreRefused) {
    BezierPath bezier({{0, 0, 0}, {0, 0, 5}});
    // With a limit of zero or below, no sampling of a bend could ever satisfy it, and NaN or
    // infinity sets no limit at all.
    for (float maxAngle : {0.0f, -1.0f, NaN, Inf}) {
        EXPECT_THROW(VertexPath(bezier, maxAngle), std::invalid_argument) << maxAngle;
    }
    for (float minDst : {-0.5f, NaN, Inf}) {
        EXPECT_THROW(VertexPath(bezier, 0.3f, minDst), std::invalid_argument) << minDst;
    }
    EXPECT_THROW(VertexPath(bezier, PathPlacement{{NaN, 0, 0}}), std::invalid_argument);
    VertexPath path(bezier);
    EXPECT_THROW(path.SetPlacement(PathPlacement{{0, 0, 0}, Quaternion::identity(), {1, Inf, 1}}),
                 std::invalid_argument);
    // The scale itself is finite, but 5 * 1e38 is beyond the largest float, so the placed points
    // have to be checked too.
    EXPECT_THROW(path.SetPlacement(PathPlacement{{0, 0, 0}, Quaternion::identity(), {1e38f, 1e38f, 1e38f}}),
                 std::invalid_argument);
    EXPECT_EQ(path.length(), 5.0f);  // a refused placement leaves the path as it was
    EXPECT_TRUE(path.GetPointAtDistance(5.0f).ExactlyEquals({0, 0, 5}));
}

TEST(VertexPathBadInput, WaypointsTooFarApartForAFiniteLengthAreRefused) {
    // Every point and control is finite, but the distance between them is not.
    EXPECT_THROW(VertexPath(BezierPath({{0, 0, 0}, {1e20f, 0, 0}})), std::invalid_argument);
    // A distance squares its differences: 1e19 squared is 1e38 and still fits a float, while 1e20
    // squared does not. Doubling the scale gives 4e38, just over the limit, so the placement is
    // refused as well.
    VertexPath farApart(BezierPath({{0, 0, 0}, {1e19f, 0, 0}}));
    EXPECT_THROW(farApart.SetPlacement(PathPlacement{{}, Quaternion::identity(), {2, 2, 2}}), std::invalid_argument);
    // The refused placement must not leave a changed length behind.
    EXPECT_EQ(farApart.length(), 1e19f);
}

TEST(VertexPathBadInput, VertexIndicesOutsideThePathAreRefused) {
    VertexPath path(BezierPath({{0, 0, 0}, {0, 0, 5}}));
    EXPECT_THROW(path.GetPoint(-1), std::out_of_range);
    // Valid indices end at the number of vertices minus one, so the count itself is the first one
    // refused.
    EXPECT_THROW(path.GetTangent(path.NumPoints()), std::out_of_range);
    EXPECT_THROW(path.GetNormal(path.NumPoints()), std::out_of_range);
}

// A distance to NaN is NaN and never compares as smaller, so no place on the road can win as the
// nearest. The answer is then the start, even if only one coordinate is NaN.
TEST(VertexPathBadInput, AQueryPointThatIsNotANumberGivesTheStart) {
    VertexPath path(BezierPath({{0, 0, 0}, {0, 0, 5}, {5, 0, 5}}));
    EXPECT_TRUE(path.GetClosestPointOnPath({NaN, 0, 0}).ExactlyEquals({0, 0, 0}));
    EXPECT_EQ(path.GetClosestDistanceAlongPath({NaN, NaN, NaN}), 0.0f);
}

}  // namespace
