#pragma once

#include <array>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/path/PathSpace.h"

namespace engine::path {

// A smooth curve of cubic Bézier segments through ordered anchor points, one segment between each pair of
// neighbours (and one from the last back to the first when closed). Control points are placed
// automatically: each anchor's two controls lie on the line through it that bisects the directions to its
// neighbours, at `controlSpacing` times the distance to the neighbour on that side, so the curve keeps its
// direction through every anchor. At the ends of an open path the single control points towards the
// neighbouring anchor. Immutable once built.
//
// Points are stored as anchor, control, control, anchor, control, control, ... so that segment i is
// points 3i to 3i + 3 (the last index wrapping to 0 on a closed path).
class BezierPath {
public:
    static constexpr float DEFAULT_CONTROL_SPACING = 0.3f;

    // Throws std::invalid_argument for fewer than 2 points, a point that is not finite, points that all
    // coincide or lie too far apart for single precision, or a control spacing outside [0, 1]. Points of a planar space are flattened onto it
    // (z = 0 for xy, y = 0 for xz).
    BezierPath(const std::vector<math::Vector3>& anchorPoints, bool isClosed = false,
               PathSpace space = PathSpace::xyz, float controlSpacing = DEFAULT_CONTROL_SPACING);

    bool IsClosed() const { return isClosed_; }
    PathSpace Space() const { return space_; }
    float ControlSpacing() const { return controlSpacing_; }

    int NumPoints() const { return static_cast<int>(points_.size()); }
    int NumAnchorPoints() const { return numAnchors_; }
    int NumSegments() const { return isClosed_ ? numAnchors_ : numAnchors_ - 1; }

    // Anchors and controls in curve order.
    const std::vector<math::Vector3>& Points() const { return points_; }
    std::vector<math::Vector3> AnchorPoints() const;
    // The two controls of every segment, in curve order.
    std::vector<math::Vector3> ControlPoints() const;
    // Throws std::out_of_range for an index outside [0, NumAnchorPoints()).
    math::Vector3 GetAnchorPoint(int i) const;
    // Anchor, control, control, anchor of segment i; throws std::out_of_range outside [0, NumSegments()).
    std::array<math::Vector3, 4> GetPointsInSegment(int i) const;

private:
    void PlaceControlPoints();

    std::vector<math::Vector3> points_;
    int numAnchors_ = 0;
    bool isClosed_ = false;
    PathSpace space_ = PathSpace::xyz;
    float controlSpacing_ = DEFAULT_CONTROL_SPACING;
};

}  // namespace engine::path
