#pragma once

#include <string>

#include "engine/platform/services/IAuthenticationService.h"

namespace engine::platform::services {

// The authentication service for tests: each step succeeds or fails as told, and signs in as `playerId`.
class ScriptedAuthenticationService final : public IAuthenticationService {
public:
    std::string playerId = "player-1";
    bool failInitialize = false;
    int failAnonymousSignIns = 0;       // the next n anonymous sign-ins fail
    bool refuseAccessCodes = false;
    // Signs in (and notifies) even when the anonymous call reports a failure, as a service whose answer was
    // lost on the way may do.
    bool signInDespiteFailure = false;
    int initializeCalls = 0;
    int anonymousCalls = 0;
    int accessCodeCalls = 0;
    int signOuts = 0;
    std::string lastAccessCode;

    engine::core::Task<void> InitializeServices() override;
    engine::core::Task<void> SignInAnonymously() override;
    engine::core::Task<void> SignInWithGooglePlayGames(const std::string& accessCode) override;
    bool IsSignedIn() const override { return signedIn_; }
    void SignOut(bool) override {
        ++signOuts;
        signedIn_ = false;
    }
    std::string PlayerId() const override { return signedIn_ ? playerId : std::string(); }
    engine::core::Event<>& SignedIn() override { return signedInEvent_; }
    // Signs in from outside (a sign-in that completes some other way).
    void CompleteSignIn();

private:
    bool signedIn_ = false;
    engine::core::Event<> signedInEvent_;
};

}  // namespace engine::platform::services
