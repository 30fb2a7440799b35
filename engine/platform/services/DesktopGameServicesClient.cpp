/*
 * Answers every sign-in attempt with the same failure and turns sign-in statuses into text.
 */
#include "engine/platform/services/DesktopGameServicesClient.h"

#include "engine/core/Log.h"

namespace engine::platform::services {

const char* SignInStatusName(SignInStatus status) {
    switch (status) {
        case SignInStatus::Success: return "Success";
        case SignInStatus::InternalError: return "InternalError";
        case SignInStatus::Canceled: return "Canceled";
    }
    return "Unknown";
}

void DesktopGameServicesClient::Authenticate(std::function<void(SignInStatus)> onResult) {
    // The callback runs before Authenticate returns, so the caller's state must be ready for it by
    // then.
    if (onResult) onResult(SignInStatus::InternalError);
}

// onCode is never called, so nothing may wait for it.
void DesktopGameServicesClient::RequestServerSideAccess(bool, std::function<void(std::string)>) {
    engine::core::Log::Warning("Game services are not available on this device; no access code can be requested.");
}

}  // namespace engine::platform::services
