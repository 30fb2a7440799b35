/*
 * Keeps the cover over the start button in step with the required switches. OnEnable turns all the
 * switches off, sets the cover and then listens for changes; OnDisable drops the listeners, so
 * enabling again does not add them twice.
 */
#include "kestrune/UI/TermsScreen/View/TermsScreenView.h"

#include "engine/core/ReferenceMap.h"

namespace Kestrune::UI::TermsScreen::View {

void TermsScreenView::OnEnable() {
    for (auto* toggle : {termsOfServiceToggle.get(), privacyPolicyToggle.get(), pushNotificationsToggle.get(), ageToggle.get()})
        if (toggle != nullptr) toggle->SetIsOn(false);
    // The switches were reset before any listener was added here, so the cover has to be set by
    // hand once.
    UpdateStartButton();
    // The callback holds a reference and not a bare `this`, so it can test whether the view still
    // exists.
    engine::core::Ref<TermsScreenView> self(this);
    for (auto* toggle : {termsOfServiceToggle.get(), privacyPolicyToggle.get(), ageToggle.get()})
        if (toggle != nullptr)
            subscriptions_.Add(toggle->onValueChanged, [self](bool) {
                if (auto* v = self.get()) v->UpdateStartButton();
            });
}

void TermsScreenView::OnDisable() { subscriptions_.Clear(); }

void TermsScreenView::UpdateStartButton() {
    // A required switch that is not assigned counts as off, which keeps the cover in place.
    bool allOn = termsOfServiceToggle && termsOfServiceToggle->isOn() && privacyPolicyToggle &&
                 privacyPolicyToggle->isOn() && ageToggle && ageToggle->isOn();
    if (inactiveStartGameButton) inactiveStartGameButton->SetActive(!allOn);
}

void TermsScreenView::RemapReferences(const engine::core::ReferenceMap& map) {
    map.Remap(termsOfServiceToggle);
    map.Remap(privacyPolicyToggle);
    map.Remap(pushNotificationsToggle);
    map.Remap(ageToggle);
    map.Remap(inactiveStartGameButton);
}

}  // namespace Kestrune::UI::TermsScreen::View
