/*
 * Assembles the shell's controllers on one inactive object and their screens on a separate canvas,
 * then activates the object once the wiring is complete. The screens come first because the
 * controllers take references to them, and controllers that depend on another controller come
 * after it. Settings are copied from the content and the online services are passed through. The
 * returned struct gathers references to what was built.
 */
#include "app/scenes/ShellScene.h"

#include "app/scenes/ButtonWiring.h"
#include "app/scenes/GameSounds.h"
#include "engine/core/World.h"

namespace Tarvix::App {

using engine::core::GameObject;
using engine::core::Ref;

ShellScene ShellScene::Build(engine::core::World& world, const GameServices& services) {
    ShellScene s;
    engine::core::Scene& scene = world.MainScene();
    const GameContent& content = services.content;
    auto& online = services.online;

    // Wired while inactive: every component finds the others when it wakes.
    GameObject& shell = scene.CreateGameObject("Shell");
    shell.SetActive(false);

    auto& audio = shell.AddComponent<Kestrune::SFX::Controller::AudioManager>();
    audio.AudioConfigs = content.audio.AudioConfigs();
    audio.softwareMixer = services.softwareMixer;
    s.audioManager = Ref(&audio);

    // The canvas is an object of its own, not a child of `shell`, so switching `shell` off does
    // not hold these screens back. Each builder has to see to the starting state of its own
    // widgets.
    GameObject& canvasObject = scene.CreateGameObject("Shell Canvas");
    auto& canvas = canvasObject.AddComponent<engine::ui::Canvas>();
    canvas.SetSortingOrder(CANVAS_SORTING_ORDER);
    s.canvas = Ref(&canvas);
    s.noConnectionScreen = LoadingScreenBuilder::BuildNoConnection(scene, canvasObject.transform());
    s.dialog = DialogBuilder::Build(scene, canvasObject.transform());
    s.terms = TermsScreenBuilder::Build(scene, canvasObject.transform());
    // Last, so it covers everything else while the game starts.
    s.loadingScreen = LoadingScreenBuilder::Build(scene, canvasObject.transform());

    auto& loading = shell.AddComponent<Kestrune::LoadingScreen::Controller::LoadingProgressController>();
    // Filled by the loading screen builder above; moved ahead of that call, these two lines would
    // copy empty references.
    loading.loadingScreen = s.loadingScreen.screen;
    loading.progressSlider = s.loadingScreen.progressSlider;
    loading.sliderSmoothness = content.shell.sliderSmoothness;
    loading.timeLimitInSeconds = content.shell.timeLimitInSeconds;
    loading.visualUpdatePeriodInSeconds = content.shell.visualUpdatePeriodInSeconds;
    s.loading = Ref(&loading);

    auto& dialog = shell.AddComponent<Kestrune::Dialog::Controller::DialogController>();
    dialog.dialogTemplate = s.dialog.root;
    s.dialogController = Ref(&dialog);

    auto& authentication = shell.AddComponent<Kestrune::Authentication::Controller::UserAuthenticationController>();
    authentication.authenticationService = online.authentication;
    authentication.gameServicesClient = online.gameServices;
    s.authentication = Ref(&authentication);

    auto& save = shell.AddComponent<Kestrune::CloudSave::Controller::CloudSaveController>();
    save.playerData = services.playerData;
    save.defaultPlayerData = services.defaultPlayerData;
    // Copies the reference stored a few lines up, so the sign-in block has to stay before this
    // one.
    save.userAuthenticationController = s.authentication;
    save.cloudSave = online.cloudSave;
    save.storedSettings = online.storedSettings;
    s.cloudSave = Ref(&save);

    auto& connection = shell.AddComponent<Kestrune::InternetConnection::Controller::InternetConnectionController>();
    connection.noConnectionScreen = s.noConnectionScreen.screen;
    connection.checkingInterval = content.shell.checkingInterval;
    connection.checkingHost = online.checkHost;
    connection.reachability = online.reachability;
    connection.hostLookup = online.hostLookup;
    s.connection = Ref(&connection);

    auto& terms = shell.AddComponent<Kestrune::UI::TermsScreen::Controller::TermsScreenController>();
    terms.termsScreenView = s.terms.view;
    terms.storedSettings = online.storedSettings;
    terms.browser = online.browser;
    s.termsController = Ref(&terms);
    using Terms = Kestrune::UI::TermsScreen::Controller::TermsScreenController;
    // The two buttons stay separate steps: one accepts the terms, the other confirms them. The
    // handler gets the controller as its argument, so it captures nothing local.
    ButtonWiring::OnClick(s.terms.acceptAllButton.get(), s.termsController, [](Terms& c) { c.AcceptAllTerms(); });
    ButtonWiring::OnClick(s.terms.startButton.get(), s.termsController, [](Terms& c) { c.ConfirmTerms(); });
    // The address is captured by value because the handler runs long after this function has
    // returned.
    ButtonWiring::OnClick(s.terms.termsLinkButton.get(), s.termsController,
                          [url = content.shell.termsOfServiceUrl](Terms& c) { c.OpenURL(url); });
    ButtonWiring::OnClick(s.terms.privacyLinkButton.get(), s.termsController,
                          [url = content.shell.privacyPolicyUrl](Terms& c) { c.OpenURL(url); });
    // Comes after the builders so that the buttons of all the screens under the canvas exist by
    // now. A button added below this line would miss its sound.
    GameSounds::AttachToButtons(canvasObject, content.audio);

    // Wakes the controllers together. A field assigned after this point would come too late for a
    // component that reads it on waking.
    shell.SetActive(true);
    return s;
}

}  // namespace Tarvix::App
