/*
 * Turns a click on the reroll button into the OnRerollRequested event. The button is locked before
 * the event is raised and unlocked once Invoke returns, so the listeners do their work while it
 * cannot be clicked.
 */
#include "tarvix/UI/View/SettingsWindowView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ReferenceMap.h"

namespace Tarvix::UI::View {

void SettingsWindowView::Awake() {
    engine::ui::Button* button = rerollButton.get();
    if (button == nullptr) {
        engine::core::Log::Error("Settings window {} has no reroll button.", gameObject().name());
        return;
    }
    rerollClicks_.Add(button->onClick, [this] { HandleRerollButtonClick(); });
}

void SettingsWindowView::HandleRerollButtonClick() {
    if (engine::ui::Button* button = rerollButton.get()) button->SetInteractable(false);
    RerollMap();
}

void SettingsWindowView::RerollMap() {
    // Having no listener is reported but does not end the method, so the button still gets
    // unlocked below.
    if (!OnRerollRequested.HasListeners())
        engine::core::Log::Error("Settings window {} has nothing connected to reroll the map.", gameObject().name());
    OnRerollRequested.Invoke();
    if (engine::ui::Button* button = rerollButton.get()) button->SetInteractable(true);
}

void SettingsWindowView::RemapReferences(const engine::core::ReferenceMap& map) { map.Remap(rerollButton); }

}  // namespace Tarvix::UI::View
