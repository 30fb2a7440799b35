#pragma once

#include "app/scenes/GameServices.h"
#include "app/scenes/ui/DialogBuilder.h"
#include "app/scenes/ui/LoadingScreenBuilder.h"
#include "app/scenes/ui/TermsScreenBuilder.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "kestrune/Authentication/Controller/UserAuthenticationController.h"
#include "kestrune/CloudSave/Controller/CloudSaveController.h"
#include "kestrune/Dialog/Controller/DialogController.h"
#include "kestrune/InternetConnection/Controller/InternetConnectionController.h"
#include "kestrune/LoadingScreen/Controller/LoadingProgressController.h"
#include "kestrune/SFX/Controller/AudioManager.h"
#include "kestrune/UI/TermsScreen/Controller/TermsScreenController.h"

namespace engine::core {
class World;
}

namespace Tarvix::App {

// The shell of the game scene, wired as an editor would: the audio manager with a voice pool per group, the
// sign-in, the save controller of the player record, the connection watch with its notice, the loading screen,
// the confirmation dialog and the terms screen, the last three on a canvas drawn over every other.
class ShellScene {
public:
    // Drawn over the game's and the menu's canvases.
    static constexpr int CANVAS_SORTING_ORDER = 20;

    engine::core::Ref<engine::ui::Canvas> canvas;
    engine::core::Ref<Kestrune::SFX::Controller::AudioManager> audioManager;
    engine::core::Ref<Kestrune::LoadingScreen::Controller::LoadingProgressController> loading;
    LoadingScreen loadingScreen;
    NoConnectionScreen noConnectionScreen;
    engine::core::Ref<Kestrune::Dialog::Controller::DialogController> dialogController;
    DialogScreen dialog;
    engine::core::Ref<Kestrune::Authentication::Controller::UserAuthenticationController> authentication;
    engine::core::Ref<Kestrune::CloudSave::Controller::CloudSaveController> cloudSave;
    engine::core::Ref<Kestrune::InternetConnection::Controller::InternetConnectionController> connection;
    engine::core::Ref<Kestrune::UI::TermsScreen::Controller::TermsScreenController> termsController;
    TermsScreen terms;

    static ShellScene Build(engine::core::World& world, const GameServices& services);
};

}  // namespace Tarvix::App
