/*
 * Keeps the fill amount within range and fits the rectangle to its sprite.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Image::SetFillAmount(float amount) {
    if (std::isnan(amount)) return;
    fillAmount_ = engine::math::Mathf::Clamp01(amount);
}

void Image::SetNativeSize() {
    if (!sprite_.IsValid()) return;
    if (RectTransform* rt = rectTransform()) {
        engine::math::Vector2 px = sprite_.size();
        // Brings the anchors together first, since with separate anchors the size delta would add
        // to the stretched size.
        rt->SetAnchorMax(rt->anchorMin());
        rt->SetSizeDelta(px);
    }
}

}  // namespace engine::ui
