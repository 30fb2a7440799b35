#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"

namespace Kestrune::UI::SmartBackgroundExpand::Controller {

// Sizes the background image on its own object so that it covers the whole target canvas without
// distortion: centred, matching the canvas along the axis with the smaller texture-to-canvas ratio and
// overflowing along the other. Fitted when enabled, and again whenever the canvas changes size (a
// resized window), so the background never leaves a band uncovered.
class SmartBackgroundExpandController : public engine::core::Component {
public:
    static constexpr const char* MISSING_COMPONENTS_ERROR = "Cannot add smart background expand controller on ";

    engine::core::Ref<engine::ui::RectTransform> targetCanvas;

    // Fits the image now; false (logged) when something it needs is missing.
    bool FitToCanvas();

    void Update() override;
    void RemapReferences(const engine::core::ReferenceMap& map) override;

protected:
    void OnEnable() override;

private:
    // The canvas size the image was last fitted to; a change refits it.
    engine::math::Vector2 fittedCanvasSize_{0.0f, 0.0f};
};

}  // namespace Kestrune::UI::SmartBackgroundExpand::Controller
