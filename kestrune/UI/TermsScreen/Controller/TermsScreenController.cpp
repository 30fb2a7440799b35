/*
 * Decides from a stored flag whether the terms view is shown, and writes that flag on
 * confirmation. OnEnable reads the flag, AcceptAllTerms only turns the switches on, and
 * ConfirmTerms stores the result and hides the view.
 */
#include "kestrune/UI/TermsScreen/Controller/TermsScreenController.h"

#include "engine/core/ReferenceMap.h"

namespace Kestrune::UI::TermsScreen::Controller {

void TermsScreenController::OnEnable() {
    if (!termsScreenView) return;
    // Without stored settings, or with no value under the key, the terms count as not accepted and
    // the screen is shown.
    bool accepted = storedSettings && storedSettings->GetInt(TERMS_ACCEPTED_KEY, 0) == 1;
    termsScreenView->gameObject().SetActive(!accepted);
}

void TermsScreenController::AcceptAllTerms() {
    if (!termsScreenView) return;
    auto& v = *termsScreenView;
    for (auto* toggle : {v.termsOfServiceToggle.get(), v.privacyPolicyToggle.get(), v.pushNotificationsToggle.get(), v.ageToggle.get()})
        if (toggle != nullptr) toggle->SetIsOn(true);
}

void TermsScreenController::ConfirmTerms() {
    if (storedSettings) {
        storedSettings->SetInt(TERMS_ACCEPTED_KEY, 1);
        // Read from the switch at the moment of confirming; without a view or a switch, 0 is
        // stored.
        storedSettings->SetInt(PUSH_NOTIFICATIONS_KEY, termsScreenView && termsScreenView->IsPushNotificationsEnabled() ? 1 : 0);
    }
    if (termsScreenView) termsScreenView->gameObject().SetActive(false);
}

void TermsScreenController::OpenURL(const std::string& url) {
    if (browser) browser->OpenURL(url);
}

void TermsScreenController::RemapReferences(const engine::core::ReferenceMap& map) { map.Remap(termsScreenView); }

}  // namespace Kestrune::UI::TermsScreen::Controller
