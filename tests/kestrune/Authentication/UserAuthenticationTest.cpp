// The start-up sign-in: game services first, anonymous sign-in on any failure, one login notice per launch.
#include <gtest/gtest.h>

#include "engine/core/FrameLoop.h"
#include "engine/core/LogCapture.h"
#include "engine/core/World.h"
#include "engine/platform/services/ScriptedAuthenticationService.h"
#include "engine/platform/services/ScriptedGameServicesClient.h"
#include "kestrune/Authentication/Controller/UserAuthenticationController.h"

using namespace engine::core;
using engine::platform::services::ScriptedAuthenticationService;
using engine::platform::services::ScriptedGameServicesClient;
using engine::platform::services::SignInStatus;
using Kestrune::Authentication::Controller::UserAuthenticationController;

namespace {

// Runs the sign-in controller against scripted services. The fixture keeps its own shared pointers
// to both services, so a test can set their answers beforehand and read what they recorded
// afterwards.
class SignIn : public testing::Test {
protected:
    World world;
    FrameLoop loop{world};
    LogCapture log;
    std::shared_ptr<ScriptedAuthenticationService> auth = std::make_shared<ScriptedAuthenticationService>();
    std::shared_ptr<ScriptedGameServicesClient> games = std::make_shared<ScriptedGameServicesClient>();
    UserAuthenticationController* login = nullptr;
    int logins = 0;

    // Call this after scripting the services, because the sign-in runs inside it. Until then login
    // is null.
    void Start() {
        GameObject& o = world.CreateGameObject("Login");
        // The object stays inactive until the services, the flag and the listener are in place.
        // Activating it and stepping three frames then runs the sign-in with everything wired.
        o.SetActive(false);
        login = &o.AddComponent<UserAuthenticationController>();
        login->isLogging = true;
        login->authenticationService = auth;
        login->gameServicesClient = games;
        login->OnSuccessfulLogin.Subscribe([this] { ++logins; });
        o.SetActive(true);
        loop.RunFrames(3);
    }
    bool Logged(const std::string& line) const { return log.Contains(LogLevel::Information, line); }
    // Searches inside the messages of all captured entries whatever their level, so a code
    // embedded in a longer line is found too.
    bool AnyLineHas(const std::string& text) const {
        for (const auto& e : log.entries())
            if (e.message.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(SignIn, GameServicesCodeSignsInWithoutEverLoggingTheCode) {
    games->accessCode = "secret-code-4711";
    Start();
    EXPECT_EQ(logins, 1);
    // The code must reach the authentication service unchanged while staying out of the log, so
    // both sides are checked with the same text.
    EXPECT_EQ(auth->lastAccessCode, "secret-code-4711");
    EXPECT_TRUE(games->lastForceRefresh);
    EXPECT_EQ(auth->anonymousCalls, 0);
    EXPECT_TRUE(Logged("Log in is succesful! Player ID: player-1"));
    EXPECT_FALSE(AnyLineHas("secret-code-4711"));
}

TEST_F(SignIn, ACancelledGameServicesSignInFallsBackToAnonymous) {
    games->status = SignInStatus::Canceled;
    Start();
    EXPECT_EQ(logins, 1);
    EXPECT_EQ(auth->anonymousCalls, 1);
    EXPECT_TRUE(Logged("Google Play Games error! '\n' Sign in anonymously '\n' Error: Canceled"));
    EXPECT_TRUE(Logged("Anonymous log in is succesful! Player ID: player-1"));
}

TEST_F(SignIn, ARejectedCodeIsLoggedAndAnonymousSignInFollows) {
    // Here game services deliver their result and the authentication service refuses it, so the
    // fallback starts one step later than after a cancelled sign-in.
    auth->refuseAccessCodes = true;
    Start();
    EXPECT_TRUE(Logged("Log in error (Third Party)"));
    EXPECT_EQ(auth->anonymousCalls, 1);
    EXPECT_EQ(logins, 1) << "the signed-in notice and the direct raise count as one login";
}

TEST_F(SignIn, AFailedAnonymousSignInWaitsForTheServiceToReportASignIn) {
    games->status = SignInStatus::InternalError;
    auth->failAnonymousSignIns = 1;
    Start();
    EXPECT_EQ(logins, 0);
    // Letting frames pass raises no login by itself. It takes the service completing a sign-in,
    // and raising the signed-in event once more afterwards does not count a second login.
    loop.RunFrames(5);
    EXPECT_EQ(logins, 0);
    auth->CompleteSignIn();
    loop.RunFrames(2);
    EXPECT_EQ(logins, 1);
    auth->SignedIn().Invoke();
    EXPECT_EQ(logins, 1);
}

TEST_F(SignIn, TheSignedInHandlerIsAddedOnceHoweverOftenAnonymousSignInRuns) {
    games->status = SignInStatus::InternalError;
    Start();
    // The failed game services sign-in has already led to one anonymous run during Start, so these
    // are further runs on the same controller. A handler added per run would show up as a listener
    // count above 1.
    login->StartCoroutine(login->SignInAnonymously());
    login->StartCoroutine(login->SignInAnonymously());
    EXPECT_EQ(auth->SignedIn().ListenerCount(), 1u);
    EXPECT_EQ(logins, 1);
}

TEST_F(SignIn, AFailedServicesInitialisationSignsNobodyIn) {
    auth->failInitialize = true;
    Start();
    // Game services are not even asked once initialisation has failed, and no login is announced
    // by another route.
    EXPECT_EQ(games->authentications, 0);
    EXPECT_EQ(logins, 0);
}

}  // namespace
