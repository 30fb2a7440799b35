/*
 * Turns the screen's safe rectangle, given in pixels, into panel anchors, which are fractions of
 * the screen. Awake finds the panel and makes the first refresh, and Update repeats it. Refresh
 * stops early while the rectangle, size and orientation match the last recorded ones. It records
 * the size and orientation itself and leaves the rectangle to ApplySafeArea, which also does the
 * conversion.
 */
#include "kestrune/UI/SafeArea/Controller/SafeAreaController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/World.h"

namespace Kestrune::UI::SafeArea::Controller {

void SafeAreaController::Awake() {
    panel.Reset(GetComponent<engine::ui::RectTransform>());
    if (!panel) {
        engine::core::Log::Error("{}{}", MISSING_RECT_TRANSFORM_ERROR, gameObject().name());
        SetEnabled(false);
        return;
    }
    Refresh();
}

void SafeAreaController::Update() { Refresh(); }

engine::math::Rect SafeAreaController::GetSafeArea() const { return world().screen().safeArea; }

void SafeAreaController::Refresh() {
    const engine::core::Screen& screen = world().screen();
    engine::math::Rect safeArea = GetSafeArea();
    ScreenSize size{screen.width, screen.height};
    if (safeArea == lastSafeArea && size == lastScreenSize && screen.orientation == lastOrientation) return;
    lastScreenSize = size;
    lastOrientation = screen.orientation;
    ApplySafeArea(safeArea);
}

void SafeAreaController::ApplySafeArea(engine::math::Rect safeAreaRect) {
    lastSafeArea = safeAreaRect;
    const engine::core::Screen& screen = world().screen();
    const float w = static_cast<float>(screen.width);
    const float h = static_cast<float>(screen.height);
    engine::math::Rect r = safeAreaRect;
    // An axis that is not followed takes the full screen extent, so its anchors come out as 0 and
    // 1.
    if (!isXEnabled) {
        r.x = 0.0f;
        r.width = w;
    }
    if (!isYEnabled) {
        r.y = 0.0f;
        r.height = h;
    }
    // Guards the divisions below. Refresh has already recorded the empty size, so a real size
    // arriving later counts as a change and is applied.
    if (screen.width <= 0 || screen.height <= 0) return;
    // On a screen 2000 high, a safe area with y 100 and height 1800 gives vertical anchors 0.05
    // and 0.95.
    engine::math::Vector2 anchorMin{r.x / w, r.y / h};
    engine::math::Vector2 anchorMax{(r.x + r.width) / w, (r.y + r.height) / h};
    // Written as "at least 0" so that a NaN from a broken safe area leaves the anchors alone.
    bool valid = anchorMin.x >= 0.0f && anchorMin.y >= 0.0f && anchorMax.x >= 0.0f && anchorMax.y >= 0.0f;
    if (!valid) return;
    if (engine::ui::RectTransform* rect = panel.get()) rect->SetAnchors(anchorMin, anchorMax);
}

void SafeAreaController::RemapReferences(const engine::core::ReferenceMap& map) { map.Remap(panel); }

}  // namespace Kestrune::UI::SafeArea::Controller
