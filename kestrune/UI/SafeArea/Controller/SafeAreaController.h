#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Screen.h"
#include "engine/math/Rect.h"
#include "engine/ui/RectTransform.h"

namespace Kestrune::UI::SafeArea::Controller {

// Keeps the panel on its own object inside the device's safe area (clear of notches, rounded corners and
// system bars) by anchoring it to the safe rectangle as fractions of the screen. Checked every frame, so
// a rotation or a new resolution is followed in the next frame.
class SafeAreaController : public engine::core::Component {
public:
    // Screen size in pixels.
    struct ScreenSize {
        int width = 0;
        int height = 0;
        bool operator==(const ScreenSize&) const = default;
    };

    static constexpr const char* MISSING_RECT_TRANSFORM_ERROR = "Cannot apply safe area - no RectTransform found on ";

    engine::core::Ref<engine::ui::RectTransform> panel;
    engine::math::Rect lastSafeArea{0.0f, 0.0f, 0.0f, 0.0f};
    ScreenSize lastScreenSize;
    // The device never reports automatic rotation, so the first refresh always applies.
    engine::core::ScreenOrientation lastOrientation = engine::core::ScreenOrientation::AutoRotation;
    bool isXEnabled = true;
    bool isYEnabled = true;

    // Applies the safe area unless it, the screen size and the orientation are all as last applied.
    void Refresh();
    // Records the rectangle, then anchors the panel to it (only the axes that are followed).
    void ApplySafeArea(engine::math::Rect safeAreaRect);
    engine::math::Rect GetSafeArea() const;
    void SetUp() {}

    void Update() override;
    void RemapReferences(const engine::core::ReferenceMap& map) override;

protected:
    void Awake() override;
};

}  // namespace Kestrune::UI::SafeArea::Controller
