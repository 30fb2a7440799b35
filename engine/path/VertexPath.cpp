#include "engine/path/VertexPath.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

#include <spdlog/fmt/fmt.h>

#include "engine/math/Mathf.h"
#include "engine/path/CubicBezier.h"

namespace engine::path {

using math::Mathf;
using math::Quaternion;
using math::Vector3;

namespace {

// Directions probed per segment to estimate how far it turns.
constexpr int TURN_PROBES = 32;
// Curve steps per allowed turn, so a vertex lands close to where the turn reaches the limit.
constexpr float STEPS_PER_ANGLE_ERROR = 8.0f;
constexpr int MIN_STEPS = 8;
// Bounds the work and the vertex count of one segment for a very small angle error.
constexpr int MAX_STEPS = 1 << 16;
// A cross product this small means the tangent is (almost) parallel to up: no normal from it.
constexpr float MIN_NORMAL_SQR = 1e-12f;

// Turn in radians between two unit directions, measured as the chord between them: within a part in a
// million of the angle for the small steps of the sampler, and made of sums, products and square roots
// only, so that every machine places the same vertices.
float Turn(Vector3 from, Vector3 to) { return (to - from).magnitude(); }

bool IsFinite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool IsDegenerate(const CubicBezier::Points& p) {
    return p[0].ExactlyEquals(p[1]) && p[0].ExactlyEquals(p[2]) && p[0].ExactlyEquals(p[3]);
}

int StepCount(const CubicBezier::Points& p, float maxTurn) {
    float turn = 0.0f;
    Vector3 previous = CubicBezier::Direction(p, 0.0f);
    for (int j = 1; j <= TURN_PROBES; ++j) {
        Vector3 d = CubicBezier::Direction(p, static_cast<float>(j) / static_cast<float>(TURN_PROBES));
        if (d.sqrMagnitude() == 0.0f) continue;
        if (previous.sqrMagnitude() > 0.0f) turn += Turn(previous, d);
        previous = d;
    }
    float steps = std::ceil(turn / maxTurn * STEPS_PER_ANGLE_ERROR);
    if (!(steps > static_cast<float>(MIN_STEPS))) return MIN_STEPS;
    return steps < static_cast<float>(MAX_STEPS) ? static_cast<int>(steps) : MAX_STEPS;
}

// Cross(up, tangent) normalised; where the tangent runs along up, the normal of the vertex before.
std::vector<Vector3> ComputeNormals(const std::vector<Vector3>& tangents, Vector3 up) {
    std::vector<Vector3> normals(tangents.size(), Vector3::zero());
    std::vector<bool> valid(tangents.size(), false);
    bool anyValid = false;
    for (std::size_t i = 0; i < tangents.size(); ++i) {
        Vector3 c = Vector3::Cross(up, tangents[i]);
        if (c.sqrMagnitude() >= MIN_NORMAL_SQR) {
            normals[i] = CubicBezier::Unit(c);
            valid[i] = true;
            anyValid = true;
        }
    }
    if (!anyValid) {
        // The whole path runs along up: any side will do, as long as it is the same everywhere.
        for (std::size_t i = 0; i < tangents.size(); ++i) {
            Vector3 c = CubicBezier::Unit(Vector3::Cross(tangents[i], Vector3::forward()));
            normals[i] = c.sqrMagnitude() > 0.0f ? c : Vector3::right();
        }
        return normals;
    }
    // Carry the last normal forwards over the gaps; a gap at the start takes the first normal there is.
    std::size_t firstValid = 0;
    while (!valid[firstValid]) ++firstValid;
    for (std::size_t i = 0; i < tangents.size(); ++i) {
        if (!valid[i]) normals[i] = i < firstValid ? normals[firstValid] : normals[i - 1];
    }
    return normals;
}

}  // namespace

VertexPath::VertexPath(const BezierPath& bezierPath, const PathPlacement& placement, float maxAngleError,
                       float minVertexDst)
    : maxAngleError_(maxAngleError),
      minVertexDst_(minVertexDst),
      isClosedLoop_(bezierPath.IsClosed()),
      space_(bezierPath.Space()),
      up_(bezierPath.Space() == PathSpace::xy ? Vector3::back() : Vector3::up()) {
    if (!(std::isfinite(maxAngleError) && maxAngleError > 0.0f)) {
        throw std::invalid_argument(
            fmt::format("VertexPath max angle error must be a positive number, got {}.", maxAngleError));
    }
    if (!(std::isfinite(minVertexDst) && minVertexDst >= 0.0f)) {
        throw std::invalid_argument(
            fmt::format("VertexPath min vertex distance must be zero or more, got {}.", minVertexDst));
    }
    Sample(bezierPath);
    localNormals_ = ComputeNormals(localTangents_, up_);
    SetPlacement(placement);
}

VertexPath::VertexPath(const BezierPath& bezierPath, float maxAngleError, float minVertexDst)
    : VertexPath(bezierPath, PathPlacement{}, maxAngleError, minVertexDst) {}

void VertexPath::Sample(const BezierPath& bezierPath) {
    const int numSegments = bezierPath.NumSegments();
    const float maxTurn = maxAngleError_ * Mathf::Deg2Rad;
    std::vector<CubicBezier::Points> segments;
    std::vector<bool> degenerate;
    std::vector<Vector3> startDirections, endDirections;
    for (int s = 0; s < numSegments; ++s) {
        CubicBezier::Points p = bezierPath.GetPointsInSegment(s);
        segments.push_back(p);
        degenerate.push_back(IsDegenerate(p));
        startDirections.push_back(CubicBezier::Direction(p, 0.0f));
        endDirections.push_back(CubicBezier::Direction(p, 1.0f));
    }

    // Direction through anchor a (the start of segment a): the mean of the directions arriving and
    // leaving, looking past segments of no length, which sit on the anchor itself.
    auto anchorTangent = [&](int a) {
        Vector3 incoming = Vector3::zero(), outgoing = Vector3::zero();
        for (int k = 1; k <= numSegments; ++k) {
            int s = a - k;
            if (s < 0) {
                if (!isClosedLoop_) break;
                s += numSegments;
            }
            if (!degenerate[static_cast<std::size_t>(s)]) {
                incoming = endDirections[static_cast<std::size_t>(s)];
                break;
            }
        }
        for (int k = 0; k < numSegments; ++k) {
            int s = a + k;
            if (s >= numSegments) {
                if (!isClosedLoop_) break;
                s -= numSegments;
            }
            if (!degenerate[static_cast<std::size_t>(s)]) {
                outgoing = startDirections[static_cast<std::size_t>(s)];
                break;
            }
        }
        Vector3 mean = CubicBezier::Unit(incoming + outgoing);
        if (mean.sqrMagnitude() > 0.0f) return mean;
        return outgoing.sqrMagnitude() > 0.0f ? outgoing : incoming;
    };

    auto addVertex = [&](Vector3 position, Vector3 tangent) {
        if (!localPoints_.empty() && localPoints_.back().ExactlyEquals(position)) return;
        localPoints_.push_back(position);
        localTangents_.push_back(tangent);
    };

    addVertex(segments[0][0], anchorTangent(0));
    for (int s = 0; s < numSegments; ++s) {
        const CubicBezier::Points& p = segments[static_cast<std::size_t>(s)];
        if (degenerate[static_cast<std::size_t>(s)]) continue;
        const bool closesLoop = isClosedLoop_ && s == numSegments - 1;
        const Vector3 endTangent = anchorTangent(closesLoop ? 0 : s + 1);
        const int steps = StepCount(p, maxTurn);

        Vector3 previousPosition = p[0];
        Vector3 previousDirection = localTangents_.back();
        bool previousIsVertex = true;
        // Turn summed over the steps since the last vertex, so that a bend that swings one way and back
        // (an inflection) counts in full.
        float turn = 0.0f;
        for (int k = 1; k <= steps; ++k) {
            const bool atEnd = k == steps;
            const float t = static_cast<float>(k) / static_cast<float>(steps);
            Vector3 position = atEnd ? p[3] : CubicBezier::Evaluate(p, t);
            Vector3 direction = atEnd ? endTangent : CubicBezier::Direction(p, t);
            if (direction.sqrMagnitude() == 0.0f) direction = previousDirection;
            const float stepTurn = Turn(previousDirection, direction);
            turn += stepTurn;

            // Place the last step that stayed within the allowed turn; then this one too when a single step
            // turned more than that, or when the previous step lay too close to the last vertex.
            if (turn > maxTurn && !previousIsVertex &&
                Vector3::Distance(localPoints_.back(), previousPosition) >= minVertexDst_) {
                addVertex(previousPosition, previousDirection);
                turn = stepTurn;
            }
            bool place = false;
            if (atEnd) {
                place = !closesLoop;
            } else {
                place = turn > maxTurn && Vector3::Distance(localPoints_.back(), position) >= minVertexDst_;
            }
            if (place) {
                addVertex(position, direction);
                turn = 0.0f;
            }
            previousIsVertex = place;
            previousPosition = position;
            previousDirection = direction;
        }
    }
    // A closed path whose last anchor repeats the first must not end on a copy of vertex 0.
    while (isClosedLoop_ && localPoints_.size() > 2 && localPoints_.back().ExactlyEquals(localPoints_.front())) {
        localPoints_.pop_back();
        localTangents_.pop_back();
    }
}

void VertexPath::SetPlacement(const PathPlacement& placement) {
    const Quaternion& r = placement.rotation;
    if (!IsFinite(placement.position) || !IsFinite(placement.scale) || !std::isfinite(r.x) ||
        !std::isfinite(r.y) || !std::isfinite(r.z) || !std::isfinite(r.w)) {
        throw std::invalid_argument("VertexPath placement is not finite.");
    }
    // Built aside and swapped in, so that a refused placement leaves the path as it was.
    std::vector<Vector3> points = localPoints_, tangents = localTangents_, normals = localNormals_;
    if (!placement.IsIdentity()) {
        const Quaternion rotation = placement.rotation.normalized();
        const math::Matrix4x4 m = math::Matrix4x4::TRS(placement.position, rotation, placement.scale);
        for (std::size_t i = 0; i < points.size(); ++i) {
            points[i] = m.MultiplyPoint3x4(localPoints_[i]);
            tangents[i] = CubicBezier::Unit(rotation * Vector3::Scale(placement.scale, localTangents_[i]));
        }
        normals = ComputeNormals(tangents, CubicBezier::Unit(rotation * up_));
    }

    std::vector<float> cumulative(points.size(), 0.0f);
    for (std::size_t i = 1; i < points.size(); ++i) {
        cumulative[i] = cumulative[i - 1] + Vector3::Distance(points[i - 1], points[i]);
    }
    float length = cumulative.back();
    if (isClosedLoop_) length += Vector3::Distance(points.back(), points.front());
    if (!std::isfinite(length)) {
        throw std::invalid_argument("VertexPath length is not finite: the points lie too far apart.");
    }
    std::vector<float> times(points.size(), 0.0f);
    if (length > 0.0f) {
        for (std::size_t i = 0; i < points.size(); ++i) times[i] = cumulative[i] / length;
    }

    placement_ = placement;
    worldPoints_ = std::move(points);
    worldTangents_ = std::move(tangents);
    worldNormals_ = std::move(normals);
    cumulativeLengths_ = std::move(cumulative);
    times_ = std::move(times);
    length_ = length;
}

Vector3 VertexPath::GetPoint(int i) const {
    if (i < 0 || i >= NumPoints()) {
        throw std::out_of_range(fmt::format("Vertex index {} is outside [0, {}).", i, NumPoints()));
    }
    return worldPoints_[static_cast<std::size_t>(i)];
}

Vector3 VertexPath::GetTangent(int i) const {
    GetPoint(i);
    return worldTangents_[static_cast<std::size_t>(i)];
}

Vector3 VertexPath::GetNormal(int i) const {
    GetPoint(i);
    return worldNormals_[static_cast<std::size_t>(i)];
}

std::size_t VertexPath::NumSpans() const { return isClosedLoop_ ? worldPoints_.size() : worldPoints_.size() - 1; }

float VertexPath::SpanLength(std::size_t index) const {
    return index + 1 < cumulativeLengths_.size() ? cumulativeLengths_[index + 1] - cumulativeLengths_[index]
                                                 : length_ - cumulativeLengths_[index];
}

float VertexPath::ResolveDistance(float distance, EndOfPathInstruction end) const {
    if (std::isnan(distance) || length_ <= 0.0f) return 0.0f;
    if (distance >= 0.0f && distance <= length_) return distance;
    if (std::isinf(distance)) return distance > 0.0f ? length_ : 0.0f;
    switch (end) {
        case EndOfPathInstruction::Loop:
            return Mathf::Repeat(distance, length_);
        case EndOfPathInstruction::Reverse:
            return Mathf::Clamp(Mathf::PingPong(distance, length_), 0.0f, length_);
        case EndOfPathInstruction::Stop:
            break;
    }
    return Mathf::Clamp(distance, 0.0f, length_);
}

VertexPath::SpanPoint VertexPath::FindSpan(float distance) const {
    // The last vertex at or before the distance (the first one when there is none).
    auto it = std::upper_bound(cumulativeLengths_.begin(), cumulativeLengths_.end(), distance);
    std::size_t index = static_cast<std::size_t>(it - cumulativeLengths_.begin());
    return SpanAt(index > 0 ? index - 1 : 0, distance);
}

VertexPath::SpanPoint VertexPath::FindSpanNear(float distance, std::size_t hint) const {
    // Strides that double away from the hint bracket the vertex, a search inside the bracket finds it:
    // the same vertex as a search of the whole path, in steps that grow with how far it is from the hint.
    const float* cumulative = cumulativeLengths_.data();
    const std::size_t n = cumulativeLengths_.size();
    std::size_t from = std::min(hint, n - 1), to = from;
    std::size_t stride = 1;
    if (cumulative[from] <= distance) {
        while (from + stride < n && cumulative[from + stride] <= distance) {
            from += stride;
            stride *= 2;
        }
        to = std::min(from + stride, n);
        from += 1;
    } else {
        while (to >= stride && cumulative[to - stride] > distance) {
            to -= stride;
            stride *= 2;
        }
        from = to >= stride ? to - stride : 0;
    }
    const float* it = std::upper_bound(cumulative + from, cumulative + to, distance);
    std::size_t index = static_cast<std::size_t>(it - cumulative);
    return SpanAt(index > 0 ? index - 1 : 0, distance);
}

VertexPath::SpanPoint VertexPath::SpanAt(std::size_t vertex, float distance) const {
    const std::size_t n = cumulativeLengths_.size();
    std::size_t index = vertex;
    if (!isClosedLoop_ && index >= n - 1) index = n - 2;
    SpanPoint s;
    s.index = index;
    s.next = index + 1 < n ? index + 1 : 0;
    float spanLength = SpanLength(index);
    s.t = spanLength > 0.0f ? Mathf::Clamp01((distance - cumulativeLengths_[index]) / spanLength) : 0.0f;
    return s;
}

float VertexPath::DistanceAt(const SpanPoint& s) const {
    if (s.t <= 0.0f) return cumulativeLengths_[s.index];
    if (s.t >= 1.0f) return s.next == 0 ? length_ : cumulativeLengths_[s.next];
    return cumulativeLengths_[s.index] + SpanLength(s.index) * s.t;
}

namespace {

Vector3 Between(Vector3 a, Vector3 b, float t) {
    if (t <= 0.0f) return a;
    if (t >= 1.0f) return b;
    return Vector3::LerpUnclamped(a, b, t);
}

// Blend of two unit directions, falling back to `fallback` where they cancel out.
Vector3 BlendDirections(Vector3 a, Vector3 b, float t, Vector3 fallback) {
    Vector3 d = CubicBezier::Unit(Between(a, b, t));
    return d.sqrMagnitude() > 0.0f ? d : fallback;
}

// The same, with the fallback worked out only when it is needed.
template <typename Fallback>
Vector3 BlendDirectionsOr(Vector3 a, Vector3 b, float t, Fallback fallback) {
    Vector3 d = CubicBezier::Unit(Between(a, b, t));
    return d.sqrMagnitude() > 0.0f ? d : fallback();
}

}  // namespace

Vector3 VertexPath::GetPointAtDistance(float distance, EndOfPathInstruction end) const {
    SpanPoint s = FindSpan(ResolveDistance(distance, end));
    return Between(worldPoints_[s.index], worldPoints_[s.next], s.t);
}

Vector3 VertexPath::GetDirectionAtDistance(float distance, EndOfPathInstruction end) const {
    return DirectionAt(FindSpan(ResolveDistance(distance, end)));
}

Vector3 VertexPath::DirectionAt(const SpanPoint& s) const {
    // Along the span itself where the two tangents cancel out.
    return BlendDirectionsOr(worldTangents_[s.index], worldTangents_[s.next], s.t,
                             [&] { return CubicBezier::Unit(worldPoints_[s.next] - worldPoints_[s.index]); });
}

Vector3 VertexPath::GetNormalAtDistance(float distance, EndOfPathInstruction end) const {
    SpanPoint s = FindSpan(ResolveDistance(distance, end));
    return BlendDirections(worldNormals_[s.index], worldNormals_[s.next], s.t, worldNormals_[s.index]);
}

Quaternion VertexPath::RotationAt(const SpanPoint& s) const {
    Vector3 direction = DirectionAt(s);
    Vector3 normal = BlendDirections(worldNormals_[s.index], worldNormals_[s.next], s.t, worldNormals_[s.index]);
    return Quaternion::LookRotation(direction, Vector3::Cross(direction, normal));
}

Quaternion VertexPath::GetRotationAtDistance(float distance, EndOfPathInstruction end) const {
    return RotationAt(FindSpan(ResolveDistance(distance, end)));
}

VertexPath::PlacementAround VertexPath::GetPlacementAround(float distance, float offset, EndOfPathInstruction end,
                                                           PlacementHints* hints) const {
    SpanPoint at, behind, ahead;
    if (hints != nullptr) {
        at = FindSpanNear(ResolveDistance(distance, end), hints->at);
        behind = FindSpanNear(ResolveDistance(distance - offset, end), hints->behind);
        ahead = FindSpanNear(ResolveDistance(distance + offset, end), hints->ahead);
        *hints = {at.index, behind.index, ahead.index};
    } else {
        at = FindSpan(ResolveDistance(distance, end));
        behind = FindSpanNear(ResolveDistance(distance - offset, end), at.index);
        ahead = FindSpanNear(ResolveDistance(distance + offset, end), at.index);
    }
    return {Between(worldPoints_[at.index], worldPoints_[at.next], at.t), RotationAt(behind), RotationAt(ahead)};
}

Vector3 VertexPath::GetPointAtTime(float t, EndOfPathInstruction end) const {
    return GetPointAtDistance(t * length_, end);
}

Vector3 VertexPath::GetDirectionAtTime(float t, EndOfPathInstruction end) const {
    return GetDirectionAtDistance(t * length_, end);
}

Vector3 VertexPath::GetNormalAtTime(float t, EndOfPathInstruction end) const {
    return GetNormalAtDistance(t * length_, end);
}

Quaternion VertexPath::GetRotationAtTime(float t, EndOfPathInstruction end) const {
    return GetRotationAtDistance(t * length_, end);
}

VertexPath::SpanPoint VertexPath::ClosestSpanPoint(Vector3 p) const {
    SpanPoint best;
    float bestSqr = std::numeric_limits<float>::infinity();
    const std::size_t n = worldPoints_.size();
    for (std::size_t i = 0; i < NumSpans(); ++i) {
        const std::size_t next = i + 1 < n ? i + 1 : 0;
        Vector3 a = worldPoints_[i];
        Vector3 ab = worldPoints_[next] - a;
        float abSqr = ab.sqrMagnitude();
        float t = abSqr > 0.0f ? Mathf::Clamp01(Vector3::Dot(p - a, ab) / abSqr) : 0.0f;
        float sqr = Vector3::SqrDistance(p, Between(a, worldPoints_[next], t));
        if (sqr < bestSqr) {
            bestSqr = sqr;
            best = {i, next, t};
        }
    }
    return best;
}

Vector3 VertexPath::GetClosestPointOnPath(Vector3 p) const {
    SpanPoint s = ClosestSpanPoint(p);
    return Between(worldPoints_[s.index], worldPoints_[s.next], s.t);
}

float VertexPath::GetClosestDistanceAlongPath(Vector3 p) const { return DistanceAt(ClosestSpanPoint(p)); }

float VertexPath::GetClosestTimeOnPath(Vector3 p) const {
    return length_ > 0.0f ? GetClosestDistanceAlongPath(p) / length_ : 0.0f;
}

}  // namespace engine::path
