#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/path/BezierPath.h"
#include "engine/path/VertexPath.h"

namespace engine::path {

// The scene component that carries a curve: it holds the Bézier path and exposes it sampled as a
// vertex path, placed by its object's transform. A fresh component carries a short straight default
// path so that `path()` is always usable.
class PathCreator : public engine::core::Component {
public:
    PathCreator();
    PathCreator(const PathCreator& other);

    const BezierPath& bezierPath() const { return *bezier_; }
    // Replaces the curve and resamples it; raises OnPathUpdated.
    void SetBezierPath(const BezierPath& bezierPath);
    const VertexPath& path() const { return *vertex_; }
    // Resamples with the transform's current placement (after the object moved).
    void RefreshPlacement();

    engine::core::Event<> OnPathUpdated;

protected:
    void Awake() override { RefreshPlacement(); }

private:
    PathPlacement CurrentPlacement() const;

    std::shared_ptr<const BezierPath> bezier_;
    std::shared_ptr<const VertexPath> vertex_;
};

}  // namespace engine::path
