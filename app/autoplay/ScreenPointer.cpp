/*
 * Turns a widget into a pointer tap at its centre. Press asks CanPress first, which raycasts
 * through the event system, and then lets Tap queue the down and up events.
 */
#include "app/autoplay/ScreenPointer.h"

#include "engine/core/World.h"
#include "engine/platform/InputSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Tarvix::App {

ScreenPointer::ScreenPointer(engine::core::World& world) : world_(world) {}

bool ScreenPointer::CanPress(const engine::ui::Selectable& widget) const {
    if (!widget.IsInteractable()) return false;
    const engine::ui::RectTransform* rect = widget.rectTransform();
    if (rect == nullptr) return false;
    engine::ui::Graphic* hit = world_.System<engine::ui::EventSystem>().Raycast(rect->screenRect().center());
    // The graphic hit may be a part of the widget, so the selectable it belongs to is compared, by
    // identity.
    return hit != nullptr && engine::ui::EventSystem::FindSelectable(hit->gameObject()) == &widget;
}

bool ScreenPointer::Press(const engine::ui::Selectable& widget) {
    if (!CanPress(widget)) return false;
    Tap(widget.rectTransform()->screenRect().center());
    return true;
}

void ScreenPointer::Tap(engine::math::Vector2 screen) {
    auto& input = world_.System<engine::platform::InputSystem>();
    input.QueuePointerDown(screen);
    input.QueuePointerUp(screen);
    // Counts queued taps; a refused Press never gets here.
    ++presses_;
}

}  // namespace Tarvix::App
