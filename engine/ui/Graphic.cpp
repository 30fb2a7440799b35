/*
 * Supplies what pictures and texts share: their rectangle, canvas, faded colour and hit test.
 * Parents are looked up on each call, so moving an object needs no refresh here.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Graphic::Awake() {
    if (GetComponent<RectTransform>() == nullptr) gameObject().AddComponent<RectTransform>();
}

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

Graphic::Color Graphic::DrawColor() const { return color_.WithAlpha(color_.a * CanvasGroup::AlphaOf(gameObject())); }

// The cheap flags are tested first and the walk up through the canvas groups last, only for points
// inside the rectangle.
bool Graphic::Raycast(Vector2 screen) const {
    if (!raycastTarget_ || !isActiveAndEnabled()) return false;
    Canvas* c = canvas();
    if (c == nullptr || !c->isActiveAndEnabled()) return false;
    RectTransform* rt = rectTransform();
    if (rt == nullptr || !rt->ContainsScreenPoint(screen)) return false;
    return CanvasGroup::BlocksRaycastsOf(gameObject());
}

}  // namespace engine::ui
