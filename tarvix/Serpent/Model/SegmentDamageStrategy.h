#pragma once

#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "tarvix/Serpent/Model/IProcessDamageStrategy.h"

namespace Tarvix::Serpent::Model {

// A designer's defence asset. The asset set on a segment kind is a template: each segment works on its
// own copy (Clone), so per-segment state never leaks between segments.
class SegmentDamageStrategy : public IProcessDamageStrategy {
public:
    void Initialize(Controller::Segment&) override {}
    void Destroy() override {}

    // A fresh copy of the asset's settings, without run-time state.
    virtual std::shared_ptr<SegmentDamageStrategy> Clone() const = 0;

protected:
    // A normal floating text at the hit body part, from its world's text pool; nothing (the pool logs why)
    // when there is none.
    static void ShowText(const std::string& text, const engine::core::Transform& at, engine::math::Color color);
};

}  // namespace Tarvix::Serpent::Model
