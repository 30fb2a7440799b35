/*
 * Orders points by stepping from the current one to its nearest unused neighbour, with the start
 * placed first and the end last whatever their distance. The finished route is then checked in
 * passes: a crossing of two legs costs it a point, which is recorded in RemovedPoints, and passes
 * repeat until one finds no crossing. The result can thus hold fewer points than were given.
 */
#include "kestrune/PointGenerator/Sorter/ClosestPoint.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "kestrune/Utilities/Segment.h"

namespace Kestrune::PointGenerator::Sorter {

using engine::math::Vector3;
using Utilities::Segment;

namespace {

// Vector3's own equality is approximate, so matching by it could erase a close neighbour instead
// of the point meant.
void RemoveFirstExactly(std::vector<Vector3>& points, const Vector3& point) {
    auto it = std::find_if(points.begin(), points.end(), [&](const Vector3& p) { return p.ExactlyEquals(point); });
    if (it != points.end()) points.erase(it);
}

}  // namespace

std::vector<Vector3> ClosestPoint::ReorderPoints(const std::vector<Vector3>& points, const Vector3& startPoint,
                                                 const Vector3& endPoint) {
    std::vector<Vector3> route{startPoint};
    std::vector<Vector3> remaining;
    // Points approximately equal to either end are left out, as both ends are put on the route
    // separately.
    for (const Vector3& point : points)
        if (point != startPoint && point != endPoint) remaining.push_back(point);
    Vector3 current = startPoint;
    while (!remaining.empty()) {
        // The loop ends when no point remains: a real point at the origin is a point like any other,
        // not the "none found" answer, so it must not cut the chain short.
        Vector3 closest = FindClosestWaypoint(current, remaining);
        route.push_back(closest);
        RemoveFirstExactly(remaining, closest);
        current = closest;
    }
    route.push_back(endPoint);
    // Every failing pass removes a point, so this ends.
    while (!ValidateSegments(route)) {
    }
    return route;
}

Vector3 ClosestPoint::FindClosestWaypoint(const Vector3& currentWaypoint, const std::vector<Vector3>& waypoints) {
    if (waypoints.empty()) return Vector3::zero();
    Vector3 closest = waypoints.front();
    float closestDistance = Vector3::Distance(currentWaypoint, closest);
    for (std::size_t i = 1; i < waypoints.size(); ++i) {
        float distance = Vector3::Distance(currentWaypoint, waypoints[i]);
        // Strictly smaller keeps the earlier of equals: distances 5, 3, 3 give index 1.
        if (distance < closestDistance) {
            closest = waypoints[i];
            closestDistance = distance;
        }
    }
    return closest;
}

bool ClosestPoint::ValidateSegments(std::vector<Vector3>& points) {
    if (points.size() < 2) return true;
    bool isValid = true;
    for (std::size_t j = 0; j + 1 < points.size(); ++j) {
        Segment leg(points[j], points[j + 1]);
        for (std::size_t i = j + 1; i + 1 < points.size(); ++i) {
            Segment other(points[i], points[i + 1]);
            if (!Segment::DoSegmentsIntersect(leg, other)) continue;
            // A copy, because the erase shifts later points down. With five distinct points, legs
            // 0-1 and 2-3 crossing remove point 2 and join 1 to 3; leg 0-1 is not compared with
            // that new leg in this pass, so the false result makes the caller run another.
            Vector3 removed = points[i];
            RemovedPoints.push_back(removed);
            RemoveFirstExactly(points, removed);
            engine::core::Log::Warning("Segments {}-{} and {}-{} intersect.", j, j + 1, i, i + 1);
            isValid = false;
        }
    }
    return isValid;
}

}  // namespace Kestrune::PointGenerator::Sorter
