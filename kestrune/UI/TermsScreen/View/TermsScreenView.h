#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Toggle.h"

namespace Kestrune::UI::TermsScreen::View {

// The terms screen's switches. The start button stays covered until the terms, privacy and age switches are all
// on; the push-notification switch never matters for that.
class TermsScreenView : public engine::core::Component {
public:
    engine::core::Ref<engine::ui::Toggle> termsOfServiceToggle;
    engine::core::Ref<engine::ui::Toggle> privacyPolicyToggle;
    engine::core::Ref<engine::ui::Toggle> pushNotificationsToggle;
    engine::core::Ref<engine::ui::Toggle> ageToggle;
    engine::core::Ref<engine::core::GameObject> inactiveStartGameButton;

    bool IsPushNotificationsEnabled() const { return pushNotificationsToggle && pushNotificationsToggle->isOn(); }
    void UpdateStartButton();

    void RemapReferences(const engine::core::ReferenceMap& map) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::core::Subscriptions subscriptions_;
};

}  // namespace Kestrune::UI::TermsScreen::View
