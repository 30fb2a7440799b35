#pragma once

#include <cstddef>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/path/BezierPath.h"
#include "engine/path/EndOfPathInstruction.h"
#include "engine/path/PathPlacement.h"
#include "engine/path/PathSpace.h"

namespace engine::path {

// A Bézier path sampled into a polyline of vertices and queried by distance along it.
//
// Vertices: one at every anchor (the curve passes exactly through each waypoint, in order) and, between
// anchors, a new one wherever the curve's direction has turned by more than `maxAngleError` degrees in all
// (turns both ways add up) since the last vertex and the last vertex is at least `minVertexDst` away. Straight stretches therefore hold
// no vertices between their anchors, and bends hold them at about equal arc steps. No two consecutive
// vertices coincide. A closed path does not repeat its first vertex at the end: the span from the last
// vertex back to the first belongs to the path and `length` includes it.
//
// Up and normals: `up` is the side of the plane from which the path is seen: Vector3::up() for xyz and
// xz paths, Vector3::back() for xy paths (towards a camera looking along +z). Each normal is
// Cross(up, tangent) normalised: horizontal for a road on the ground, and on the right of the direction
// of travel when looked at from `up`. A tangent parallel to `up` (a vertical climb in xyz) takes the
// normal of the vertex before it (at the start, of the first vertex that has one).
//
// Local data is in the space of the carrying object; world data applies its placement. Lengths, times and
// every distance query are in world units. Single precision throughout, and the same input always gives
// bit-identical vertices.
class VertexPath {
public:
    static constexpr float DEFAULT_MAX_ANGLE_ERROR = 0.3f;
    static constexpr float DEFAULT_MIN_VERTEX_DST = 0.0f;

    // Throws std::invalid_argument when maxAngleError is not a positive finite number or minVertexDst is
    // negative or not finite.
    explicit VertexPath(const BezierPath& bezierPath, const PathPlacement& placement = {},
                        float maxAngleError = DEFAULT_MAX_ANGLE_ERROR, float minVertexDst = DEFAULT_MIN_VERTEX_DST);
    VertexPath(const BezierPath& bezierPath, float maxAngleError, float minVertexDst = DEFAULT_MIN_VERTEX_DST);

    // Moves the path with its carrying object; local data stays, world data and lengths are recomputed.
    void SetPlacement(const PathPlacement& placement);
    const PathPlacement& placement() const { return placement_; }

    int NumPoints() const { return static_cast<int>(localPoints_.size()); }
    const std::vector<math::Vector3>& localPoints() const { return localPoints_; }
    const std::vector<math::Vector3>& localTangents() const { return localTangents_; }
    const std::vector<math::Vector3>& localNormals() const { return localNormals_; }
    // Fraction of the world length at each vertex: 0 at the first, 1 at the last of an open path.
    const std::vector<float>& times() const { return times_; }
    const std::vector<float>& cumulativeLengthAtEachVertex() const { return cumulativeLengths_; }
    float length() const { return length_; }
    math::Vector3 up() const { return up_; }
    bool isClosedLoop() const { return isClosedLoop_; }
    PathSpace space() const { return space_; }

    // World data of vertex i; throws std::out_of_range outside [0, NumPoints()).
    math::Vector3 GetPoint(int i) const;
    math::Vector3 GetTangent(int i) const;
    math::Vector3 GetNormal(int i) const;

    // Queries by world distance along the path. Distances in [0, length] are taken as they are; outside,
    // Loop wraps them around, Reverse goes back and forth and Stop clamps to the nearest end. A distance
    // that is not a number counts as 0, and an infinite one as the end it points to.
    math::Vector3 GetPointAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    math::Vector3 GetDirectionAtDistance(float distance,
                                         EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    math::Vector3 GetNormalAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    // Forward (z) along the path's direction at that point, up from the path's up and normal; the direction
    // of travel is the path's own, also while Reverse runs back along it.
    math::Quaternion GetRotationAtDistance(float distance,
                                           EndOfPathInstruction end = EndOfPathInstruction::Loop) const;

    // The point at `distance` and the rotations at `distance - offset` and `distance + offset`, exactly as
    // GetPointAtDistance and GetRotationAtDistance give them, with one search along the path for the
    // three (the other two are found by stepping out from the first). A caller that samples about the same
    // place again and again keeps `hints`: each search then starts from where its last one ended.
    struct PlacementAround {
        math::Vector3 point;
        math::Quaternion behind;
        math::Quaternion ahead;
    };
    // Where the three searches of the last GetPlacementAround ended (vertex indices).
    struct PlacementHints {
        std::size_t at = 0;
        std::size_t behind = 0;
        std::size_t ahead = 0;
    };
    PlacementAround GetPlacementAround(float distance, float offset,
                                       EndOfPathInstruction end = EndOfPathInstruction::Loop,
                                       PlacementHints* hints = nullptr) const;

    // The same by time: the fraction t of the length.
    math::Vector3 GetPointAtTime(float t, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    math::Vector3 GetDirectionAtTime(float t, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    math::Vector3 GetNormalAtTime(float t, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    math::Quaternion GetRotationAtTime(float t, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;

    // Nearest point of the world polyline to p (the first one met along the path when several are as near).
    math::Vector3 GetClosestPointOnPath(math::Vector3 p) const;
    float GetClosestDistanceAlongPath(math::Vector3 p) const;
    float GetClosestTimeOnPath(math::Vector3 p) const;

private:
    // Position between two vertices: span `index` runs from vertex index to the next one (vertex 0 for the
    // closing span of a closed path), `t` in [0, 1] along it.
    struct SpanPoint {
        std::size_t index = 0;
        std::size_t next = 0;
        float t = 0.0f;
    };

    void Sample(const BezierPath& bezierPath);
    float ResolveDistance(float distance, EndOfPathInstruction end) const;
    SpanPoint FindSpan(float distance) const;
    // The span FindSpan finds, looked for outwards from vertex `hint`.
    SpanPoint FindSpanNear(float distance, std::size_t hint) const;
    SpanPoint SpanAt(std::size_t vertex, float distance) const;
    math::Vector3 DirectionAt(const SpanPoint& s) const;
    math::Quaternion RotationAt(const SpanPoint& s) const;
    std::size_t NumSpans() const;
    float SpanLength(std::size_t index) const;
    SpanPoint ClosestSpanPoint(math::Vector3 p) const;
    float DistanceAt(const SpanPoint& s) const;

    float maxAngleError_ = DEFAULT_MAX_ANGLE_ERROR;
    float minVertexDst_ = DEFAULT_MIN_VERTEX_DST;
    bool isClosedLoop_ = false;
    PathSpace space_ = PathSpace::xyz;
    math::Vector3 up_ = math::Vector3::up();
    PathPlacement placement_;

    std::vector<math::Vector3> localPoints_;
    std::vector<math::Vector3> localTangents_;
    std::vector<math::Vector3> localNormals_;
    std::vector<math::Vector3> worldPoints_;
    std::vector<math::Vector3> worldTangents_;
    std::vector<math::Vector3> worldNormals_;
    std::vector<float> cumulativeLengths_;
    std::vector<float> times_;
    float length_ = 0.0f;
};

}  // namespace engine::path
