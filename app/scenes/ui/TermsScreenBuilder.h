#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "kestrune/UI/TermsScreen/View/TermsScreenView.h"

namespace Tarvix::App {

// The terms screen as the scene holds it, over everything but the loading screen: four switches (terms of
// service, privacy policy, push notifications, age), "ACCEPT ALL", links to the two texts and the start button,
// covered while it must not be used. Its switches and buttons are left to the scene's controller to bind.
struct TermsScreen {
    engine::core::Ref<engine::core::GameObject> root;
    engine::core::Ref<Kestrune::UI::TermsScreen::View::TermsScreenView> view;
    engine::core::Ref<engine::ui::Button> acceptAllButton;
    engine::core::Ref<engine::ui::Button> startButton;
    engine::core::Ref<engine::ui::Button> termsLinkButton;
    engine::core::Ref<engine::ui::Button> privacyLinkButton;
};

class TermsScreenBuilder {
public:
    static inline const std::string ACCEPT_ALL_TEXT = "ACCEPT ALL";
    static inline const std::string START_TEXT = "START";

    static TermsScreen Build(engine::core::Scene& scene, engine::core::Transform& parent);
};

}  // namespace Tarvix::App
