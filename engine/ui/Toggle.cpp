/*
 * Holds an on/off state and settles it with the toggle's group, if there is one. Clicks and
 * setters meet in Set, which checks the group's rule, stores the state, updates the graphic, has
 * the group switch the others off and raises its own event last. registered_ records whether the
 * toggle has joined the group, and Set consults the group only while it is true.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/ReferenceMap.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine::ui {

// registered_ stays false in the copy, because the group's list holds the original; the copy joins
// in OnEnable.
Toggle::Toggle(const Toggle& other)
    : Selectable(other), onValueChanged(other.onValueChanged), isOn_(other.isOn_), group_(other.group_),
      graphic_(other.graphic_) {}

void Toggle::OnEnable() {
    if (ToggleGroup* g = group_.get()) {
        g->RegisterToggle(*this);
        registered_ = true;
        // A toggle that arrives already on switches the other members off, so the latest to join
        // wins.
        if (isOn_) g->NotifyToggleOn(*this);
    }
    UpdateGraphic();
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* g = group_.get(); g != nullptr && registered_) g->UnregisterToggle(*this);
    registered_ = false;
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (group_.get() == group) return;
    if (ToggleGroup* old = group_.get(); old != nullptr && registered_) old->UnregisterToggle(*this);
    registered_ = false;
    group_.Reset(group);
    if (group != nullptr && isActiveAndEnabled()) {
        group->RegisterToggle(*this);
        registered_ = true;
        if (isOn_) group->NotifyToggleOn(*this);
    }
}

void Toggle::SetGraphic(Graphic* g) {
    graphic_.Reset(g);
    UpdateGraphic();
}

void Toggle::Set(bool value, bool notify) {
    ToggleGroup* g = registered_ ? group_.get() : nullptr;
    bool result = value;
    // A group that must keep one switch on refuses to switch off its last one.
    if (g != nullptr && !value && !g->allowSwitchOff() && !g->forcingOff_) {
        bool anotherOn = false;
        for (Toggle* t : g->ActiveToggles()) anotherOn = anotherOn || t != this;
        if (!anotherOn) result = true;
    }
    if (result == isOn_) return;
    // Stored before the group is notified: when B goes on and the group switches A off, A finds B
    // in ActiveToggles and is allowed to go off.
    isOn_ = result;
    UpdateGraphic();
    if (isOn_ && g != nullptr) g->NotifyToggleOn(*this, notify);
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::UpdateGraphic() {
    if (Graphic* g = graphic_.get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(Vector2) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::RemapReferences(const engine::core::ReferenceMap& map) {
    Selectable::RemapReferences(map);
    map.Remap(group_);
    map.Remap(graphic_);
}

}  // namespace engine::ui
