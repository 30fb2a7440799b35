#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"

namespace engine::render {

// A line through its points, drawn with a width and a material; the points are in the object's local
// frame unless useWorldSpace is set. Setting a point never allocates once the count is fixed. While
// active and enabled it is on its world's render list, drawn as a flat ribbon facing the camera.
class LineRenderer : public engine::core::Component {
public:
    LineRenderer() = default;
    LineRenderer(const LineRenderer& other)
        : Component(other),
          useWorldSpace(other.useWorldSpace),
          startWidth(other.startWidth),
          endWidth(other.endWidth),
          sharedMaterial(other.sharedMaterial),
          positions_(other.positions_) {}
    LineRenderer& operator=(const LineRenderer&) = delete;

    bool useWorldSpace = false;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    std::shared_ptr<Material> sharedMaterial;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    void SetPositionCount(int count) { positions_.resize(static_cast<std::size_t>(count < 0 ? 0 : count)); }
    // Points outside the count are ignored.
    void SetPosition(int index, engine::math::Vector3 position) {
        if (index >= 0 && index < positionCount()) positions_[static_cast<std::size_t>(index)] = position;
    }
    engine::math::Vector3 GetPosition(int index) const {
        return index >= 0 && index < positionCount() ? positions_[static_cast<std::size_t>(index)] : engine::math::Vector3::zero();
    }
    const std::vector<engine::math::Vector3>& positions() const { return positions_; }

    // Engine side: this renderer's slot in the render list, -1 when not on it.
    int registryIndex = -1;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<engine::math::Vector3> positions_ = std::vector<engine::math::Vector3>(2, engine::math::Vector3::zero());
};

}  // namespace engine::render
