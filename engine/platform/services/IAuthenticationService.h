#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Task.h"

namespace engine::platform::services {

// Who the player is to the online services: initialise once, then sign in anonymously or with a game-services
// access code. Completions arrive on the main thread.
class IAuthenticationService {
public:
    virtual ~IAuthenticationService() = default;
    // The services initialiser, awaited once before any sign-in.
    virtual engine::core::Task<void> InitializeServices() = 0;
    virtual engine::core::Task<void> SignInAnonymously() = 0;
    // Exchanges the server-side access code of the game services for a sign-in. The code is a secret: it is
    // never logged or kept.
    virtual engine::core::Task<void> SignInWithGooglePlayGames(const std::string& accessCode) = 0;
    virtual bool IsSignedIn() const = 0;
    // Signs out; with clearCredentials false the anonymous player id stays on the device.
    virtual void SignOut(bool clearCredentials) = 0;
    // The signed-in player's id; empty when nobody is signed in.
    virtual std::string PlayerId() const = 0;
    // Raised after every successful sign-in.
    virtual engine::core::Event<>& SignedIn() = 0;
};

}  // namespace engine::platform::services
