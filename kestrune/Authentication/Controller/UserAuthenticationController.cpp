/*
 * Runs the launch sign-in as a chain: the platform services initialise, the game-services client
 * authenticates and hands over an access code, and that code signs the player in. A refused
 * authentication or a rejected code falls back to the anonymous sign-in, while a failed
 * initialisation ends the chain. Routines carry the awaited steps and callbacks the rest. Both
 * sign-in routes end in AnnounceLogin, whose flag lets the success event through once.
 */
#include "kestrune/Authentication/Controller/UserAuthenticationController.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/core/Wait.h"
#include "kestrune/LoadingScreen/Controller/LoadingProgressController.h"

namespace Kestrune::Authentication::Controller {

using engine::core::Ref;
using engine::core::Routine;
using engine::core::Wait;
using engine::platform::services::SignInStatus;
using Kestrune::LoadingScreen::Controller::LoadingProgressController;

void UserAuthenticationController::Log(const std::string& message) const {
    if (isLogging) engine::core::Log::Info("{}", message);
}

std::string UserAuthenticationController::PlayerId() const {
    return authenticationService ? authenticationService->PlayerId() : std::string();
}

void UserAuthenticationController::Start() {
    // Handed to the loading progress before the sign-in starts, so the event cannot be raised
    // before it is registered there.
    if (LoadingProgressController* loading = LoadingProgressController::Instance(*this)) loading->AddTask(OnSuccessfulLogin);
    StartCoroutine(StartupSignIn());
}

void UserAuthenticationController::OnDestroy() { serviceSubscriptions_.Clear(); }

Routine UserAuthenticationController::StartupSignIn() {
    if (!authenticationService) {
        engine::core::Log::Error("UserAuthenticationController on {} has no authentication service; nobody signs in.",
                                 gameObject().name());
        co_return;
    }
    std::string failure;
    try {
        co_await authenticationService->InitializeServices();
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (!failure.empty()) {
        // Without the services there is no sign-in and no record to load this launch.
        Log("Services initialisation failed: " + failure);
        co_return;
    }
    StartupLoginGooglePlayGames();
}

void UserAuthenticationController::StartupLoginGooglePlayGames() {
    if (!gameServicesClient) {
        // A missing client is treated as a failed authentication, so it takes the same anonymous
        // route as a refused one.
        OnAuthenticated(SignInStatus::InternalError);
        return;
    }
    gameServicesClient->Activate();
    // The answer may arrive after this component is gone; the callback then gets null from the Ref
    // and drops it.
    Ref<UserAuthenticationController> self(this);
    gameServicesClient->Authenticate([self](SignInStatus status) {
        if (auto* c = self.get()) c->OnAuthenticated(status);
    });
}

void UserAuthenticationController::OnAuthenticated(SignInStatus status) {
    if (status != SignInStatus::Success) {
        Log(std::string("Google Play Games error! '\n' Sign in anonymously '\n' Error: ") +
            engine::platform::services::SignInStatusName(status));
        StartCoroutine(SignInAnonymously());
        return;
    }
    Ref<UserAuthenticationController> self(this);
    gameServicesClient->RequestServerSideAccess(true, [self](std::string code) {
        if (auto* c = self.get()) c->OnAccessCode(std::move(code));
    });
}

void UserAuthenticationController::OnAccessCode(std::string accessCode) {
    Log("Google Play Games access code received");
    googlePlayGamesToken = std::move(accessCode);
    // A session that is already open is closed first, so the sign-in with the code starts from a
    // signed-out service.
    if (authenticationService->IsSignedIn()) authenticationService->SignOut(false);
    StartCoroutine(SignInWithThirdPartyService());
}

Routine UserAuthenticationController::SignInWithThirdPartyService() {
    // The outcome is carried out of the try block because co_await is not allowed inside a catch
    // handler, and the fallback below has to await.
    bool signedIn = false;
    try {
        co_await authenticationService->SignInWithGooglePlayGames(googlePlayGamesToken);
        signedIn = true;
    } catch (const std::exception&) {
    }
    if (signedIn) {
        AnnounceLogin();
        Log("Log in is succesful! Player ID: " + PlayerId());
        co_return;
    }
    Log("Log in error (Third Party)");
    co_await SignInAnonymously();
}

Routine UserAuthenticationController::SignInAnonymously() {
    // One handler for the service's signed-in notification, however often this runs.
    if (!signedInHandlerAdded_) {
        signedInHandlerAdded_ = true;
        Ref<UserAuthenticationController> self(this);
        serviceSubscriptions_.Add(authenticationService->SignedIn(), [self] {
            if (auto* c = self.get()) c->AnnounceLogin();
        });
    }
    bool signedIn = false;
    try {
        co_await authenticationService->SignInAnonymously();
        signedIn = true;
    } catch (const std::exception&) {
    }
    if (!signedIn) {
        // The answer may have been lost while the sign-in went through: wait for it to show, without a limit.
        while (!authenticationService->IsSignedIn()) co_await Wait::NextFrame();
    }
    Log("Anonymous log in is succesful! Player ID: " + PlayerId());
    // The SignedIn handler may have announced this login already; whichever call comes first
    // raises the event and announced_ stops the other.
    AnnounceLogin();
}

void UserAuthenticationController::AnnounceLogin() {
    if (announced_) return;
    // Set before the event is raised, so a listener that leads back here finds the flag set and
    // cannot raise the event again.
    announced_ = true;
    OnSuccessfulLogin.Invoke();
}

}  // namespace Kestrune::Authentication::Controller
