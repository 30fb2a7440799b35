#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/platform/StoredSettings.h"
#include "engine/platform/services/BrowserOpener.h"
#include "kestrune/UI/TermsScreen/View/TermsScreenView.h"

namespace Kestrune::UI::TermsScreen::Controller {

// Shows the terms screen until the player has accepted the terms once on this device.
class TermsScreenController : public engine::core::Component {
public:
    static constexpr const char* TERMS_ACCEPTED_KEY = "isTermsAccepted";
    static constexpr const char* PUSH_NOTIFICATIONS_KEY = "isPushNotificationsEnabled";

    engine::core::Ref<Kestrune::UI::TermsScreen::View::TermsScreenView> termsScreenView;
    std::shared_ptr<engine::platform::StoredSettings> storedSettings;
    std::shared_ptr<const engine::platform::services::BrowserOpener> browser =
        std::make_shared<engine::platform::services::BrowserOpener>();

    void AcceptAllTerms();
    void ConfirmTerms();
    // Opens a terms or privacy address in the browser (only plain http and https addresses).
    void OpenURL(const std::string& url);

    void RemapReferences(const engine::core::ReferenceMap& map) override;

protected:
    void OnEnable() override;
};

}  // namespace Kestrune::UI::TermsScreen::Controller
