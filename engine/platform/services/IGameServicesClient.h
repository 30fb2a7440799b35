#pragma once

#include <functional>
#include <string>

namespace engine::platform::services {

// The outcome of a game-services authentication.
enum class SignInStatus { Success, InternalError, Canceled };

const char* SignInStatusName(SignInStatus status);

// The platform's game-services client (Google Play Games on a phone). Callbacks arrive on the main thread.
class IGameServicesClient {
public:
    virtual ~IGameServicesClient() = default;
    virtual void Activate() = 0;
    virtual void Authenticate(std::function<void(SignInStatus)> onResult) = 0;
    // The server-side access code for the authentication service; a secret, never logged.
    virtual void RequestServerSideAccess(bool forceRefresh, std::function<void(std::string accessCode)> onCode) = 0;
};

}  // namespace engine::platform::services
