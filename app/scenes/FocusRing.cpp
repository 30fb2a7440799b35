/*
 * Moves a single ring object between its resting parent and the widget that has the keyboard
 * focus, reparenting only in a frame where the focus differs from the last one laid.
 */
#include "app/scenes/FocusRing.h"

#include "engine/core/ReferenceMap.h"
#include "engine/core/World.h"
#include "engine/ui/KeyboardNavigation.h"

namespace Tarvix::App {

void FocusRing::Awake() {
    if (auto* r = ring.get()) home_ = r->transform().parent();
}

void FocusRing::OnDisable() { Lay(nullptr); }

void FocusRing::LateUpdate() {
    const auto& keys = world().System<engine::ui::KeyboardNavigation>();
    engine::ui::Selectable* focused = keys.focusShown() ? keys.Focused() : nullptr;
    if (focused != around_.get()) Lay(focused);
}

void FocusRing::Lay(engine::ui::Selectable* widget) {
    engine::core::GameObject* r = ring.get();
    // Recorded even when there is no ring, so the comparison in LateUpdate settles instead of
    // calling this again every frame for the same widget.
    around_ = engine::core::Ref<engine::ui::Selectable>(widget);
    if (r == nullptr) return;
    // Back home first: a widget that goes away must not take the ring with it.
    r->transform().SetParent(widget != nullptr ? &widget->transform() : home_, false);
    r->SetActive(widget != nullptr);
}

void FocusRing::RemapReferences(const engine::core::ReferenceMap& map) {
    map.Remap(ring);
    map.Remap(around_);
}

}  // namespace Tarvix::App
