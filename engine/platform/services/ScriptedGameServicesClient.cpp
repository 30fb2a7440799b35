/*
 * Wraps each reply in a closure that runs at once or waits in held_ for ReleaseAll.
 */
#include "engine/platform/services/ScriptedGameServicesClient.h"

namespace engine::platform::services {

void ScriptedGameServicesClient::Authenticate(std::function<void(SignInStatus)> onResult) {
    ++authentications;
    // The status is copied here, so changing it later does not alter a held answer.
    auto answer = [onResult, s = status] {
        if (onResult) onResult(s);
    };
    if (holdAnswers) held_.push_back(answer);
    else answer();
}

void ScriptedGameServicesClient::RequestServerSideAccess(bool forceRefresh, std::function<void(std::string)> onCode) {
    ++accessRequests;
    lastForceRefresh = forceRefresh;
    auto answer = [onCode, code = accessCode] {
        if (onCode) onCode(code);
    };
    if (holdAnswers) held_.push_back(answer);
    else answer();
}

void ScriptedGameServicesClient::ReleaseAll() {
    while (!held_.empty()) {
        // Removed before it runs, so an answer that queues another leaves the list consistent, and
        // this loop gives that one too.
        auto next = std::move(held_.front());
        held_.erase(held_.begin());
        next();
    }
}

}  // namespace engine::platform::services
