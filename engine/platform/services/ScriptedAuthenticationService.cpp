/*
 * Each service call counts itself and returns a task that is already finished, its outcome set by
 * the public switches. Sign-ins go through CompleteSignIn, so the event is raised before the
 * caller gets its task.
 */
#include "engine/platform/services/ScriptedAuthenticationService.h"

namespace engine::platform::services {

using engine::core::Task;

Task<void> ScriptedAuthenticationService::InitializeServices() {
    ++initializeCalls;
    return failInitialize ? Task<void>::FromError("services initialisation failed") : Task<void>::Completed();
}

Task<void> ScriptedAuthenticationService::SignInAnonymously() {
    ++anonymousCalls;
    if (failAnonymousSignIns > 0) {
        // With a count of 2, two calls fail and the third signs in.
        --failAnonymousSignIns;
        if (signInDespiteFailure) CompleteSignIn();
        return Task<void>::FromError("anonymous sign-in failed");
    }
    CompleteSignIn();
    return Task<void>::Completed();
}

Task<void> ScriptedAuthenticationService::SignInWithGooglePlayGames(const std::string& accessCode) {
    ++accessCodeCalls;
    lastAccessCode = accessCode;
    if (refuseAccessCodes) return Task<void>::FromError("the access code was refused");
    CompleteSignIn();
    return Task<void>::Completed();
}

void ScriptedAuthenticationService::CompleteSignIn() {
    // Set before the event, so a listener that asks IsSignedIn or PlayerId sees the new state.
    signedIn_ = true;
    signedInEvent_.Invoke();
}

}  // namespace engine::platform::services
