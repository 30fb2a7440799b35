#pragma once

#include "engine/platform/services/IGameServicesClient.h"

namespace engine::platform::services {

// Game services on a desktop: there are none, so authentication always reports an internal error and the game
// signs in anonymously.
class DesktopGameServicesClient final : public IGameServicesClient {
public:
    void Activate() override {}
    void Authenticate(std::function<void(SignInStatus)> onResult) override;
    void RequestServerSideAccess(bool forceRefresh, std::function<void(std::string)> onCode) override;
};

}  // namespace engine::platform::services
