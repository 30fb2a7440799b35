/*
 * Returns an element's anchored position plus an offset, leaving the element in place: (10, 20)
 * with (0, -1500) gives (10, -1480).
 */
#include "tarvix/Game/Utilities/RectTransformExtensions.h"

namespace Tarvix::Game::Utilities {

engine::math::Vector2 RectTransformExtensions::GetAnchoredPositionWithOffset(
    const engine::ui::RectTransform& rectTransform, float x, float y) {
    engine::math::Vector2 position = rectTransform.anchoredPosition();
    return {position.x + x, position.y + y};
}

}  // namespace Tarvix::Game::Utilities
