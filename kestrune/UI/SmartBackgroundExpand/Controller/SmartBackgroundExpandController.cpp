/*
 * Scales a centred background image until it covers a canvas. OnEnable makes the first fit, and
 * Update compares the canvas size with the one stored by the last successful fit and refits when
 * they differ. FitToCanvas checks everything it needs before it touches the rectangle, so a failed
 * fit leaves the old layout in place.
 */
#include "kestrune/UI/SmartBackgroundExpand/Controller/SmartBackgroundExpandController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ReferenceMap.h"
#include "engine/ui/Image.h"

namespace Kestrune::UI::SmartBackgroundExpand::Controller {

using engine::math::Vector2;

void SmartBackgroundExpandController::OnEnable() { FitToCanvas(); }

void SmartBackgroundExpandController::Update() {
    const engine::ui::RectTransform* canvas = targetCanvas.get();
    // A stored size of zero means that no fit has succeeded yet. Update does not retry then, as a
    // lasting failure would log an error every frame.
    if (canvas == nullptr || fittedCanvasSize_ == Vector2{0.0f, 0.0f}) return;
    if (canvas->rect().size() != fittedCanvasSize_) FitToCanvas();
}

bool SmartBackgroundExpandController::FitToCanvas() {
    auto* rect = GetComponent<engine::ui::RectTransform>();
    auto* image = GetComponent<engine::ui::Image>();
    if (rect == nullptr || image == nullptr) {
        engine::core::Log::Error("{}{}", MISSING_COMPONENTS_ERROR, gameObject().name());
        return false;
    }
    const engine::ui::RectTransform* canvas = targetCanvas.get();
    if (canvas == nullptr) {
        engine::core::Log::Error("Background {} has no canvas to cover.", gameObject().name());
        return false;
    }
    const float tw = static_cast<float>(image->sprite().textureWidth);
    const float th = static_cast<float>(image->sprite().textureHeight);
    const Vector2 canvasSize = canvas->rect().size();
    const float cw = canvasSize.x;
    const float ch = canvasSize.y;
    // Without a picture or a canvas area the ratios divide by zero and the size would be NaN.
    if (!(tw > 0.0f && th > 0.0f && cw > 0.0f && ch > 0.0f)) {
        engine::core::Log::Error("Background {} has no picture or no canvas area to fit.", gameObject().name());
        return false;
    }
    // Both anchors sit on the same point, so the size delta set below is the image's full size and
    // not an offset from a stretched area.
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetAnchoredPosition({0.0f, 0.0f});
    const float widthRatio = tw / cw;
    const float heightRatio = th / ch;
    // Dividing by the smaller ratio makes both sides at least as large as the canvas. A 1000x500
    // texture on a 500x500 canvas has ratios 2 and 1, so k is 1 and the image stays 1000x500: the
    // height matches and the width overflows.
    const float k = widthRatio < heightRatio ? widthRatio : heightRatio;
    rect->SetSizeDelta({tw / k, th / k});
    fittedCanvasSize_ = canvasSize;
    return true;
}

void SmartBackgroundExpandController::RemapReferences(const engine::core::ReferenceMap& map) { map.Remap(targetCanvas); }

}  // namespace Kestrune::UI::SmartBackgroundExpand::Controller
