/*
 * Builds a smooth curve from anchor points and hands out its pieces. The constructor validates the
 * input, writes the flattened anchors into every third slot, and then fills the slots between them
 * with control points. That order matters, because control placement reads only anchors, and the
 * finished array is checked once more for overflow. After construction the accessors just read the
 * array, using index arithmetic that depends on its layout.
 */
#include "engine/path/BezierPath.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include <spdlog/fmt/fmt.h>

#include "engine/path/CubicBezier.h"

namespace engine::path {

using math::Vector3;

namespace {

// Drops the axis a planar space lacks; xyz points pass through untouched.
Vector3 Flatten(Vector3 p, PathSpace space) {
    if (space == PathSpace::xy) p.z = 0.0f;
    if (space == PathSpace::xz) p.y = 0.0f;
    return p;
}

}  // namespace

BezierPath::BezierPath(const std::vector<Vector3>& anchorPoints, bool isClosed, PathSpace space,
                       float controlSpacing)
    : numAnchors_(static_cast<int>(anchorPoints.size())),
      isClosed_(isClosed),
      space_(space),
      controlSpacing_(controlSpacing) {
    if (anchorPoints.size() < 2) {
        throw std::invalid_argument(
            fmt::format("BezierPath needs at least 2 points, got {}.", anchorPoints.size()));
    }
    // Written as a negated range test so that NaN, which fails both comparisons, is rejected as
    // well.
    if (!(controlSpacing >= 0.0f && controlSpacing <= 1.0f)) {
        throw std::invalid_argument(fmt::format("BezierPath control spacing must lie in [0, 1], got {}.",
                                                controlSpacing));
    }
    bool distinct = false;
    for (std::size_t i = 0; i < anchorPoints.size(); ++i) {
        Vector3 p = anchorPoints[i];
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
            throw std::invalid_argument(fmt::format("BezierPath point {} is not finite.", i));
        }
        // Compares after flattening, since points that differ only along the dropped axis end up
        // in one place: (0, 0, 1) and (0, 0, 5) coincide in xy. One point unlike the first is
        // enough; repeated anchors are allowed.
        if (!Flatten(p, space).ExactlyEquals(Flatten(anchorPoints[0], space))) distinct = true;
    }
    if (!distinct) throw std::invalid_argument("BezierPath points all coincide: the curve has no length.");

    // Each anchor brings two controls, but the two ends of an open path have one each: 4 anchors
    // take 12 slots closed and 10 open.
    std::size_t count = isClosed_ ? anchorPoints.size() * 3 : anchorPoints.size() * 3 - 2;
    points_.assign(count, Vector3::zero());
    for (std::size_t i = 0; i < anchorPoints.size(); ++i) points_[i * 3] = Flatten(anchorPoints[i], space);
    PlaceControlPoints();
    // Finite anchors can still overflow when subtracted or measured, which would leave infinite or
    // NaN controls.
    for (Vector3 p : points_) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
            throw std::invalid_argument("BezierPath points lie too far apart for single precision.");
        }
    }
}

void BezierPath::PlaceControlPoints() {
    const int n = numAnchors_;
    const int size = NumPoints();
    for (int i = 0; i < n; ++i) {
        const bool hasPrevious = isClosed_ || i > 0;
        const bool hasNext = isClosed_ || i < n - 1;
        Vector3 anchor = points_[static_cast<std::size_t>(i * 3)];
        // Adding n before the modulo keeps the index non-negative, so anchor 0 of a closed path
        // finds the last anchor. A missing neighbour is replaced by the anchor itself, which makes
        // its direction zero and leaves the other side to decide.
        Vector3 previous = hasPrevious ? points_[static_cast<std::size_t>(((i - 1 + n) % n) * 3)] : anchor;
        Vector3 next = hasNext ? points_[static_cast<std::size_t>(((i + 1) % n) * 3)] : anchor;

        // Both are scaled to unit length before being added, so a distant neighbour does not pull
        // the bisector its way. With anchors (0, 0, 0), (1, 0, 0), (1, 2, 0) the middle direction
        // is about (0.71, 0.71, 0), and at spacing 0.3 its controls lie 0.3 before and 0.6 after
        // it.
        Vector3 incoming = CubicBezier::Unit(anchor - previous);
        Vector3 outgoing = CubicBezier::Unit(next - anchor);
        // The bisector keeps the curve's direction the same on both sides of the anchor. A reversal (the
        // next point lies straight back) has none: then head towards the next point.
        Vector3 direction = CubicBezier::Unit(incoming + outgoing);
        if (direction.sqrMagnitude() == 0.0f) direction = outgoing.sqrMagnitude() > 0.0f ? outgoing : incoming;

        if (hasPrevious) {
            float d = Vector3::Distance(anchor, previous) * controlSpacing_;
            // The control before anchor 0 of a closed path wraps to the last slot, where it
            // belongs to the closing segment.
            points_[static_cast<std::size_t>((i * 3 - 1 + size) % size)] = anchor - direction * d;
        }
        if (hasNext) {
            float d = Vector3::Distance(anchor, next) * controlSpacing_;
            points_[static_cast<std::size_t>(i * 3 + 1)] = anchor + direction * d;
        }
    }
    if (!isClosed_) {
        // The end controls of an open path point at the neighbouring anchor.
        Vector3 first = points_[0], second = points_[3];
        points_[1] = first + (second - first) * controlSpacing_;
        Vector3 last = points_[static_cast<std::size_t>(size - 1)];
        // With only two anchors size is 4, so this is index 0 and each end control points at the
        // opposite end.
        Vector3 beforeLast = points_[static_cast<std::size_t>(size - 4)];
        points_[static_cast<std::size_t>(size - 2)] = last + (beforeLast - last) * controlSpacing_;
    }
}

std::vector<Vector3> BezierPath::AnchorPoints() const {
    std::vector<Vector3> anchors;
    anchors.reserve(static_cast<std::size_t>(numAnchors_));
    for (int i = 0; i < numAnchors_; ++i) anchors.push_back(points_[static_cast<std::size_t>(i * 3)]);
    return anchors;
}

std::vector<Vector3> BezierPath::ControlPoints() const {
    std::vector<Vector3> controls;
    controls.reserve(static_cast<std::size_t>(NumSegments() * 2));
    for (std::size_t i = 0; i < points_.size(); ++i) {
        if (i % 3 != 0) controls.push_back(points_[i]);
    }
    return controls;
}

Vector3 BezierPath::GetAnchorPoint(int i) const {
    if (i < 0 || i >= numAnchors_) {
        throw std::out_of_range(fmt::format("Anchor index {} is outside [0, {}).", i, numAnchors_));
    }
    return points_[static_cast<std::size_t>(i * 3)];
}

std::array<Vector3, 4> BezierPath::GetPointsInSegment(int i) const {
    if (i < 0 || i >= NumSegments()) {
        throw std::out_of_range(fmt::format("Segment index {} is outside [0, {}).", i, NumSegments()));
    }
    const std::size_t size = points_.size();
    const std::size_t start = static_cast<std::size_t>(i) * 3;
    // Only the closing segment wraps: with 4 anchors and 12 points, segment 3 reads 9, 10, 11 and
    // then 0.
    return {points_[start], points_[start + 1], points_[start + 2], points_[(start + 3) % size]};
}

}  // namespace engine::path
