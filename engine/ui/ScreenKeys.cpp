/*
 * Registers the screen with KeyboardNavigation while the component is enabled, and answers which
 * widget a given key presses.
 */
#include "engine/ui/ScreenKeys.h"

#include "engine/core/ReferenceMap.h"
#include "engine/core/World.h"
#include "engine/ui/KeyboardNavigation.h"

namespace engine::ui {

using engine::platform::Key;

Selectable* ScreenKeys::TargetOf(Key key) const {
    // Decided before the table is searched, so a shortcut entry for Space or Enter is never
    // reached, even when mainButton is empty.
    if (key == Key::Space || key == Key::Enter) return mainButton.get();
    for (const Shortcut& s : shortcuts)
        if (s.key == key) return s.target.get();
    return nullptr;
}

void ScreenKeys::OnEnable() { world().System<KeyboardNavigation>().Add(*this); }
void ScreenKeys::OnDisable() { world().System<KeyboardNavigation>().Remove(*this); }

void ScreenKeys::RemapReferences(const engine::core::ReferenceMap& map) {
    map.Remap(mainButton);
    for (Shortcut& s : shortcuts) map.Remap(s.target);
}

}  // namespace engine::ui
