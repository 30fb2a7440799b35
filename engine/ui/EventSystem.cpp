/*
 * Routes one pointer's presses, drags and releases to selectables. Each hit test gathers the
 * graphics in drawing order and searches from the end, so the top-most comes first, then climbs
 * from the hit object to a selectable. The pressed one is held in a Ref from press to release, and
 * moves go to it wherever the pointer is.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

using engine::core::GameObject;

const std::vector<Graphic*>& EventSystem::GraphicsInDrawOrder() const {
    // The next hit test refills this same list, so the returned reference is good for immediate
    // use only.
    Canvas::AllGraphicsInDrawOrder(world_, layers_, graphics_);
    return graphics_;
}

std::vector<Graphic*> EventSystem::RaycastAll(Vector2 screen) const {
    std::vector<Graphic*> hits;
    const std::vector<Graphic*>& order = GraphicsInDrawOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        if ((*it)->Raycast(screen)) hits.push_back(*it);
    return hits;
}

Graphic* EventSystem::Raycast(Vector2 screen) const {
    const std::vector<Graphic*>& order = GraphicsInDrawOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        if ((*it)->Raycast(screen)) return *it;
    return nullptr;
}

Selectable* EventSystem::FindSelectable(GameObject& object) {
    for (GameObject* o = &object; o != nullptr; o = o->ParentObject())
        for (const auto& component : o->components())
            if (auto* s = dynamic_cast<Selectable*>(component.get()); s != nullptr && s->isActiveAndEnabled()) return s;
    return nullptr;
}

Selectable* EventSystem::SelectableAt(Vector2 screen) const {
    Graphic* hit = Raycast(screen);
    return hit != nullptr ? FindSelectable(hit->gameObject()) : nullptr;
}

void EventSystem::PointerDown(Vector2 screen) {
    // A second press without a release ends the first one, with no click for it.
    if (Selectable* previous = pressed_.get()) previous->OnPointerUp(screen);
    Selectable* target = SelectableAt(screen);
    pressed_.Reset(target);
    if (target != nullptr) target->OnPointerDown(screen);
}

void EventSystem::PointerMove(Vector2 screen) {
    if (Selectable* s = pressed_.get()) s->OnDrag(screen);
}

void EventSystem::PointerUp(Vector2 screen) {
    Selectable* target = pressed_.get();
    // Cleared before the handlers run, so they see no press in progress and one they start is not
    // wiped.
    pressed_.Reset();
    if (target == nullptr) return;
    target->OnPointerUp(screen);
    // Only the release point counts: sliding off and back still clicks.
    if (SelectableAt(screen) == target) target->OnPointerClick(screen);
}

void EventSystem::Click(Vector2 screen) {
    PointerDown(screen);
    PointerUp(screen);
}

}  // namespace engine::ui
