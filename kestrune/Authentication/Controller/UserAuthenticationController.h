#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/platform/services/IAuthenticationService.h"
#include "engine/platform/services/IGameServicesClient.h"

namespace Kestrune::Authentication::Controller {

// Signs the player in when the game starts: through the game services' access code when they are there,
// anonymously when any step of that fails. OnSuccessfulLogin, which starts the load of the player record, is
// raised once per launch, however many ways the sign-in reports success.
class UserAuthenticationController : public engine::core::Component {
public:
    bool isLogging = false;
    // The last access code from the game services; a secret: never logged.
    std::string googlePlayGamesToken;
    engine::core::Event<> OnSuccessfulLogin;

    std::shared_ptr<engine::platform::services::IAuthenticationService> authenticationService;
    std::shared_ptr<engine::platform::services::IGameServicesClient> gameServicesClient;

    // Activates the game-services client and asks it to authenticate; returns once the request is made.
    void StartupLoginGooglePlayGames();
    engine::core::Routine SignInWithThirdPartyService();
    engine::core::Routine SignInAnonymously();
    void Log(const std::string& message) const;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::core::Routine StartupSignIn();
    void OnAuthenticated(engine::platform::services::SignInStatus status);
    void OnAccessCode(std::string accessCode);
    void AnnounceLogin();
    std::string PlayerId() const;

    bool signedInHandlerAdded_ = false;
    bool announced_ = false;
    engine::core::Subscriptions serviceSubscriptions_;
};

}  // namespace Kestrune::Authentication::Controller
