/*
 * Keeps a curve and its sampled form in step with each other and with the object's transform. Both
 * are replaced as whole objects, never edited, so a copy sharing them is unaffected.
 */
#include "engine/path/PathCreator.h"

#include "engine/core/Transform.h"

namespace engine::path {

PathCreator::PathCreator()
    : bezier_(std::make_shared<BezierPath>(std::vector<math::Vector3>{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}})),
      vertex_(std::make_shared<VertexPath>(*bezier_)) {}

// Curves are immutable once built, so copies may share them.
PathCreator::PathCreator(const PathCreator& other)
    : Component(other), bezier_(other.bezier_), vertex_(other.vertex_) {}

// A component not yet attached has no transform to ask, so it keeps the default placement.
PathPlacement PathCreator::CurrentPlacement() const {
    PathPlacement p;
    if (attached()) {
        p.position = transform().position();
        p.rotation = transform().rotation();
        p.scale = transform().lossyScale();
    }
    return p;
}

void PathCreator::SetBezierPath(const BezierPath& bezierPath) {
    bezier_ = std::make_shared<BezierPath>(bezierPath);
    vertex_ = std::make_shared<VertexPath>(*bezier_, CurrentPlacement());
    // Raised last, so listeners already see the new curve and samples.
    OnPathUpdated.Invoke();
}

void PathCreator::RefreshPlacement() {
    PathPlacement p = CurrentPlacement();
    // Skips resampling only if both placements are identity; an object returning to identity still
    // needs new samples.
    if (!(p.IsIdentity() && vertex_->placement().IsIdentity())) vertex_ = std::make_shared<VertexPath>(*bezier_, p);
}

}  // namespace engine::path
