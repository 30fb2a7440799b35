#pragma once

#include <vector>

#include "engine/platform/services/IGameServicesClient.h"

namespace engine::platform::services {

// Game services for tests: answers with the status and access code it was given, at once or when released.
class ScriptedGameServicesClient final : public IGameServicesClient {
public:
    SignInStatus status = SignInStatus::Success;
    std::string accessCode = "scripted-access-code";
    bool holdAnswers = false;
    int activations = 0;
    int authentications = 0;
    int accessRequests = 0;
    bool lastForceRefresh = false;

    void Activate() override { ++activations; }
    void Authenticate(std::function<void(SignInStatus)> onResult) override;
    void RequestServerSideAccess(bool forceRefresh, std::function<void(std::string)> onCode) override;
    // Gives every held answer, oldest first.
    void ReleaseAll();

private:
    std::vector<std::function<void()>> held_;
};

}  // namespace engine::platform::services
