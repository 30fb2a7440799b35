/*
 * Keeps the press state and the interactable test that derived widgets build on; the click and
 * drag handlers are empty here for them to override.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/ReferenceMap.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Selectable::Awake() {
    if (GetComponent<RectTransform>() == nullptr) gameObject().AddComponent<RectTransform>();
}

void Selectable::OnDisable() { pressed_ = false; }

void Selectable::SetInteractable(bool v) {
    interactable_ = v;
    // Ends a press in progress; isPressed() would otherwise stay true until the release.
    if (!v) pressed_ = false;
}

bool Selectable::IsInteractable() const {
    return interactable_ && isActiveAndEnabled() && CanvasGroup::InteractableOf(gameObject());
}

void Selectable::SetTargetGraphic(Graphic* g) { targetGraphic_.Reset(g); }

RectTransform* Selectable::rectTransform() const { return GetComponent<RectTransform>(); }

void Selectable::OnPointerDown(Vector2) {
    if (IsInteractable()) pressed_ = true;
}

// Makes no interactable test, so a release ends the press even if a canvas group has begun to
// block input since.
void Selectable::OnPointerUp(Vector2) { pressed_ = false; }

void Selectable::OnPointerClick(Vector2) {}

void Selectable::OnDrag(Vector2) {}

void Selectable::RemapReferences(const engine::core::ReferenceMap& map) { map.Remap(targetGraphic_); }

}  // namespace engine::ui
