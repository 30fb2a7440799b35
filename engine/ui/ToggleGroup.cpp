/*
 * Keeps the list of member toggles and switches the rest off when one goes on. Calls run both
 * ways: Toggle::Set calls NotifyToggleOn, which calls Set on the other members, and it ends there
 * because a toggle going off does not notify the group.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine::ui {

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    for (auto& t : toggles_)
        if (t.get() == &toggle) return;
    toggles_.emplace_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    // Refs that have become empty are swept out in the same pass.
    toggles_.erase(std::remove_if(toggles_.begin(), toggles_.end(),
                                  [&](const engine::core::Ref<Toggle>& t) { return !t || t.get() == &toggle; }),
                   toggles_.end());
}

// Returns a separate list, so toggles_ can change while a caller loops and raises events without
// invalidating its iterators.
std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> out;
    for (auto& t : toggles_)
        if (Toggle* p = t.get()) out.push_back(p);
    return out;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
    // Switching others off never meets the keep-one-on rule: this one is on.
    for (Toggle* t : toggles()) {
        if (t == &toggle) continue;
        if (sendCallback) t->SetIsOn(false);
        else t->SetIsOnWithoutNotify(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : toggles())
        if (t->isOn()) out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    // Toggle::Set reads this flag and skips the keep-one-on rule while it is set; otherwise the
    // last toggle would refuse to go off.
    forcingOff_ = true;
    for (Toggle* t : toggles()) {
        if (sendCallback) t->SetIsOn(false);
        else t->SetIsOnWithoutNotify(false);
    }
    forcingOff_ = false;
}

void ToggleGroup::EnsureValidState() {
    if (allowSwitchOff_) return;
    std::vector<Toggle*> members = toggles();
    if (members.empty()) return;
    std::vector<Toggle*> on = ActiveToggles();
    if (on.empty()) {
        members.front()->SetIsOn(true);
        return;
    }
    // The first in joining order stays on: if B and C are on among A, B and C, C is switched off.
    if (on.size() > 1) NotifyToggleOn(*on.front());
}

}  // namespace engine::ui
