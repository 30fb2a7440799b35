#include "app/tools/DefaultRoadBounds.h"

namespace Tarvix::App {

// Mirrors the field the game scene measures: top-down orthographic camera of size 8.241 on 9:16, inset 1.2, top +0.1.
engine::math::Vector3 DefaultRoadBounds::Min() { return {-3.4355625f, 0.0f, -7.041f}; }
engine::math::Vector3 DefaultRoadBounds::Max() { return {3.4355625f, 0.0f, 7.141f}; }

}  // namespace Tarvix::App
