/*
 * Fires onClick for a click, with interactability checked at release.
 */
#include "engine/ui/Button.h"

namespace engine::ui {

void Button::OnPointerClick(Vector2) {
    if (IsInteractable()) onClick.Invoke();
}

}  // namespace engine::ui
