/*
 * Checks how a list of waypoints becomes a chain of cubic Bezier segments: the layout of the point
 * list, the placing of the controls, flattening onto a plane, and the refusal of unusable input.
 * The points lie in one flat list, with an anchor at each multiple of three and two controls
 * between neighbouring anchors, and the tests index into it directly. Anchors are compared exactly
 * because they must be stored as given, while computed controls mostly get a tolerance.
 */
#include "engine/path/BezierPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"

using engine::math::Vector3;
using engine::path::BezierPath;
using engine::path::PathSpace;

namespace {

const std::vector<Vector3> L_ROUTE{{0, 0, 0}, {0, 0, 5}, {5, 0, 5}};
const std::vector<Vector3> ZIGZAG{{0, 0, 0}, {2, 0, 3}, {-1, 0, 6}, {3, 0, 8}, {0, 0, 11}};

// The cross product with a unit direction has the length of the perpendicular offset. The points a
// and b must differ, or there is no direction to normalize.
float DistanceToLine(Vector3 p, Vector3 a, Vector3 b) {
    return Vector3::Cross(p - a, Vector3::Normalize(b - a)).magnitude();
}

TEST(BezierPathLayout, OpenPathHasOneSegmentPerNeighbourPairAndKeepsAnchorsInOrder) {
    BezierPath path(ZIGZAG);
    EXPECT_FALSE(path.IsClosed());
    EXPECT_EQ(path.Space(), PathSpace::xyz);
    EXPECT_EQ(path.NumAnchorPoints(), 5);
    EXPECT_EQ(path.NumSegments(), 4);
    // Four segments of three points each plus the final anchor make 13; without the 5 anchors, 8
    // controls remain.
    EXPECT_EQ(path.NumPoints(), 13);
    EXPECT_EQ(path.ControlPoints().size(), 8u);
    std::vector<Vector3> anchors = path.AnchorPoints();
    ASSERT_EQ(anchors.size(), ZIGZAG.size());
    for (std::size_t i = 0; i < ZIGZAG.size(); ++i) {
        EXPECT_TRUE(anchors[i].ExactlyEquals(ZIGZAG[i])) << i;
        EXPECT_TRUE(path.GetAnchorPoint(static_cast<int>(i)).ExactlyEquals(ZIGZAG[i])) << i;
    }
    // Segment s runs from anchor s to anchor s + 1, so neighbouring segments share an anchor.
    for (int s = 0; s < path.NumSegments(); ++s) {
        auto p = path.GetPointsInSegment(s);
        EXPECT_TRUE(p[0].ExactlyEquals(ZIGZAG[static_cast<std::size_t>(s)])) << s;
        EXPECT_TRUE(p[3].ExactlyEquals(ZIGZAG[static_cast<std::size_t>(s + 1)])) << s;
    }
}

TEST(BezierPathLayout, ClosedPathAddsTheSegmentBackToTheFirstAnchor) {
    BezierPath path(ZIGZAG, true);
    EXPECT_TRUE(path.IsClosed());
    EXPECT_EQ(path.NumSegments(), 5);
    // Five segments of three points each: the first anchor is not stored a second time, and the
    // last segment wraps round to index 0.
    EXPECT_EQ(path.NumPoints(), 15);
    auto last = path.GetPointsInSegment(4);
    EXPECT_TRUE(last[0].ExactlyEquals(ZIGZAG.back()));
    EXPECT_TRUE(last[3].ExactlyEquals(ZIGZAG.front()));
}

TEST(BezierPathControls, EachInnerAnchorSitsBetweenItsControlsOnOneLine) {
    for (bool closed : {false, true}) {
        BezierPath path(ZIGZAG, closed);
        const auto& pts = path.Points();
        const int size = path.NumPoints();
        // The ends of an open path have a control on one side only, so they are left out; on a
        // closed path all anchors count as inner.
        const int first = closed ? 0 : 1;
        const int last = closed ? path.NumAnchorPoints() - 1 : path.NumAnchorPoints() - 2;
        for (int a = first; a <= last; ++a) {
            Vector3 anchor = pts[static_cast<std::size_t>(a * 3)];
            // For anchor 0 of the closed path this gives (0 - 1 + 15) % 15 = 14, the last control
            // in the list. Adding the size keeps the remainder from going negative.
            Vector3 before = pts[static_cast<std::size_t>((a * 3 - 1 + size) % size)];
            Vector3 after = pts[static_cast<std::size_t>(a * 3 + 1)];
            Vector3 in = Vector3::Normalize(anchor - before);
            Vector3 out = Vector3::Normalize(after - anchor);
            // Both directions are normalized, so the controls may lie at different distances; the
            // bound allows a kink of about a quarter of a degree.
            EXPECT_GT(Vector3::Dot(in, out), 0.99999f) << "anchor " << a << (closed ? " closed" : " open");
        }
    }
}

TEST(BezierPathControls, ControlsLieAtTheSpacingFractionOfTheNeighbourDistance) {
    BezierPath path(L_ROUTE, false, PathSpace::xyz, 0.3f);
    const auto& pts = path.Points();
    // Corner anchor (0, 0, 5): 5 to either neighbour, so both controls 1.5 away along the bisector.
    EXPECT_NEAR(Vector3::Distance(pts[2], pts[3]), 1.5f, 1e-5f);
    EXPECT_NEAR(Vector3::Distance(pts[4], pts[3]), 1.5f, 1e-5f);
    // The road arrives along +z and leaves along +x, so the direction through the corner is their
    // sum, (1, 0, 1).
    Vector3 bisector = Vector3::Normalize(Vector3(1, 0, 1));
    EXPECT_TRUE(Vector3::Normalize(pts[4] - pts[3]) == bisector);
    // The end controls point straight at the neighbouring anchor.
    EXPECT_TRUE(pts[1] == Vector3(0, 0, 1.5f));
    // The last side is 5 long, so its control lies 5 * 0.3 = 1.5 back from x = 5.
    EXPECT_TRUE(pts[5] == Vector3(3.5f, 0, 5));
}

TEST(BezierPathControls, StraightInputGivesAStraightControlPolygon) {
    // The sides are 5 and 10 long, so unequal neighbour distances must not bend the line either.
    BezierPath path({{0, 0, 0}, {3, 0, 4}, {9, 0, 12}});
    for (Vector3 p : path.Points()) EXPECT_LT(DistanceToLine(p, {0, 0, 0}, {9, 0, 12}), 1e-5f);
}

TEST(BezierPathControls, AReversalKeepsItsControlsFinite) {
    // At the middle anchor the directions in and out cancel to zero, and normalizing their sum
    // would give no usable tangent.
    BezierPath path({{0, 0, 0}, {4, 0, 0}, {0, 0, 0}});
    for (Vector3 p : path.Points()) {
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    }
    // Finite is not enough: the control must not collapse onto its anchor.
    EXPECT_FALSE(path.Points()[2].ExactlyEquals(path.Points()[3]));
}

struct FlattenCase {
    PathSpace space;
    Vector3 input;
    Vector3 stored;
};

// GoogleTest finds this overload by argument type and uses it to describe a failing case;
// otherwise it would dump raw bytes.
void PrintTo(const FlattenCase& c, std::ostream* os) { *os << "space " << static_cast<int>(c.space); }

class BezierPathSpace : public testing::TestWithParam<FlattenCase> {};

TEST_P(BezierPathSpace, PlanarSpacesFlattenThePoints) {
    const FlattenCase& c = GetParam();
    // The third anchor lies off both planes, so controls computed before flattening would show up
    // in the loop below.
    BezierPath path({{0, 0, 0}, c.input, {5, 5, 5}}, false, c.space);
    EXPECT_TRUE(path.GetAnchorPoint(1).ExactlyEquals(c.stored));
    for (Vector3 p : path.Points()) {
        if (c.space == PathSpace::xz) {
            EXPECT_EQ(p.y, 0.0f);
        }
        if (c.space == PathSpace::xy) {
            EXPECT_EQ(p.z, 0.0f);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Spaces, BezierPathSpace,
                         testing::Values(FlattenCase{PathSpace::xyz, {1, 2, 3}, {1, 2, 3}},
                                         FlattenCase{PathSpace::xz, {1, 2, 3}, {1, 0, 3}},
                                         FlattenCase{PathSpace::xy, {1, 2, 3}, {1, 2, 0}}));

struct BadPathCase {
    const char* name;
    std::vector<Vector3> points;
    float spacing;
    const char* message;
};

void PrintTo(const BadPathCase& c, std::ostream* os) { *os << c.name; }

class BezierPathBadInput : public testing::TestWithParam<BadPathCase> {};

TEST_P(BezierPathBadInput, IsRefusedWithAClearMessage) {
    const BadPathCase& c = GetParam();
    try {
        BezierPath path(c.points, false, PathSpace::xyz, c.spacing);
        // FAIL records the failure and returns without throwing, so the handler below does not
        // swallow it.
        FAIL() << "accepted " << c.name;
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
}

const float NaN = std::numeric_limits<float>::quiet_NaN();
const float Inf = std::numeric_limits<float>::infinity();

// The case of points too far apart has finite coordinates, but their difference, 6e38, exceeds the
// largest float of about 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Cases, BezierPathBadInput,
    testing::Values(BadPathCase{"empty", {}, 0.3f, "at least 2 points, got 0"},
                    BadPathCase{"single", {{1, 2, 3}}, 0.3f, "at least 2 points, got 1"},
                    BadPathCase{"nan", {{0, 0, 0}, {NaN, 0, 1}}, 0.3f, "point 1 is not finite"},
                    BadPathCase{"infinite", {{0, 0, Inf}, {0, 0, 1}}, 0.3f, "point 0 is not finite"},
                    BadPathCase{"coincident", {{1, 0, 1}, {1, 0, 1}, {1, 0, 1}}, 0.3f, "coincide"},
                    BadPathCase{"too far apart", {{-3e38f, 0, 0}, {3e38f, 0, 0}}, 0.3f, "too far apart"},
                    BadPathCase{"negative spacing", {{0, 0, 0}, {0, 0, 1}}, -0.1f, "control spacing"},
                    BadPathCase{"spacing above one", {{0, 0, 0}, {0, 0, 1}}, 1.5f, "control spacing"},
                    BadPathCase{"nan spacing", {{0, 0, 0}, {0, 0, 1}}, NaN, "control spacing"}),
    [](const testing::TestParamInfo<BadPathCase>& info) {
        // Test names may not contain spaces, so "too far apart" becomes "too_far_apart".
        std::string name = info.param.name;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

TEST(BezierPathBadInput, PointsThatOnlyDifferOffThePlaneCoincideOnIt) {
    // Without their y both points are (1, 0, 1), so the check for coincident points has to look at
    // the flattened ones.
    EXPECT_THROW(BezierPath({{1, 0, 1}, {1, 5, 1}}, false, PathSpace::xz), std::invalid_argument);
    EXPECT_NO_THROW(BezierPath({{1, 0, 1}, {1, 5, 1}}, false, PathSpace::xyz));
}

TEST(BezierPathBadInput, SegmentAndAnchorIndicesOutsideThePathAreRefused) {
    BezierPath path(L_ROUTE);
    EXPECT_THROW(path.GetPointsInSegment(-1), std::out_of_range);
    // Three anchors make two segments, so 2 is the first segment index out of range and 3 the
    // first anchor index.
    EXPECT_THROW(path.GetPointsInSegment(2), std::out_of_range);
    EXPECT_THROW(path.GetAnchorPoint(3), std::out_of_range);
    EXPECT_NO_THROW(path.GetPointsInSegment(1));
}

}  // namespace
