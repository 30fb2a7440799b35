#pragma once

#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"

namespace Tarvix::Game::Utilities {

class RectTransformExtensions {
public:
    // The element's anchored position now, moved by (x, y) canvas units.
    static engine::math::Vector2 GetAnchoredPositionWithOffset(const engine::ui::RectTransform& rectTransform, float x,
                                                               float y);
};

}  // namespace Tarvix::Game::Utilities
